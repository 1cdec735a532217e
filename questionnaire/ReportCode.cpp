#include "ReportCode.h"

#include <algorithm>

namespace {

constexpr qsizetype MaxCodeLength = 64;

bool isForbiddenCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7F || QStringView(u"/\\<>:\"|?*").contains(c);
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
        return stem.startsWith(QLatin1String(name), Qt::CaseInsensitive);
    };
    if (stem.size() == 3)
        return named("CON") || named("PRN") || named("AUX") || named("NUL");
    return stem.size() == 4 && (named("COM") || named("LPT")) && stem[3] >= u'0' && stem[3] <= u'9';
}

} // namespace

bool isSafeReportCode(const QString& code)
{
    if (code.isEmpty() || code.size() > MaxCodeLength)
        return false;
    if (std::any_of(code.cbegin(), code.cend(), isForbiddenCharacter))
        return false;
    // Windows drops a trailing dot or blank, so the file would get another name; this also
    // rules out "." and "..".
    if (code.endsWith(QLatin1Char('.')) || code.endsWith(QLatin1Char(' ')))
        return false;
    return !isDeviceName(code);
}
