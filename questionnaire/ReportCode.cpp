#include "ReportCode.h"

#include <algorithm>

namespace {

constexpr qsizetype MaxCodeLength = 64;

bool isForbiddenCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7F || QStringView(u"/\\<>:\"|?*").contains(c);
}

// COM and LPT take a digit, the superscripts 1 to 3 included.
bool isPortDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'\u00B9' || c == u'\u00B2' || c == u'\u00B3';
}

// Windows opens a device for these names whatever extension follows and ignores blanks before
// the extension ("nul .txt"). A plain comparison: a regular expression here would load and
// compile PCRE2's matcher and JIT, about half a MiB resident for the whole run.
bool isDeviceName(const QString& code)
{
    // The part before the first dot, without the blanks that end it.
    QStringView stem = QStringView(code).left(code.indexOf(QLatin1Char('.')));
    while (stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    const auto named = [&stem](const char* name) {
        return stem.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    const auto port = [&stem](const char* name) {
        return stem.size() == 4 && stem.startsWith(QLatin1String(name), Qt::CaseInsensitive) &&
               isPortDigit(stem[3]);
    };
    return named("CON") || named("PRN") || named("AUX") || named("NUL") || named("CONIN$") ||
           named("CONOUT$") || port("COM") || port("LPT");
}

} // namespace

bool isSafeReportCode(const QString& code)
{
    if (code.isEmpty() || code.size() > MaxCodeLength)
        return false;
    if (std::any_of(code.cbegin(), code.cend(), isForbiddenCharacter))
        return false;
    // A trailing dot or blank is safe: ".ZK.txt" follows it in the file name, so Windows keeps
    // it, and "." or ".." become plain names too.
    return !isDeviceName(code);
}
