#include "ReportCode.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

constexpr qsizetype MaxCodeLength = 64;

bool isForbiddenCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7F || QStringView(u"/\\<>:\"|?*").contains(c);
}

// Windows opens a device for these names whatever extension follows and ignores blanks before
// the extension ("nul .txt").
bool isDeviceName(const QString& code)
{
    static const QRegularExpression device(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9]) *(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return device.match(code).hasMatch();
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
