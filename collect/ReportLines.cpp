/*
 * Checks a report's raw bytes and cuts them into lines, returning the first fault met with its
 * line number, or nothing on success. Empty input and UTF-8 are ruled out before decoding, since
 * UTF-8 bytes would otherwise decode into wrong letters. The lines are views into text, so the
 * caller must keep text alive and unchanged while using them.
 */
#include "ReportLines.h"

#include "Cp1251.h"

namespace {

// The line of the first multi-byte character when the bytes are valid UTF-8 holding at least
// one; 0 otherwise. Russian text in Windows-1251 is never valid UTF-8.
int utf8TextLine(QByteArrayView bytes)
{
    // Plain ASCII returns 0, and so does a malformed character even after good ones; hence the
    // walk goes on past the first find. "ab", LF and then the bytes D0 9F return 2.
    int line = 1;
    int firstLine = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<uchar>(bytes[i]);
        if (b < 0x80) {
            if (b == '\n')
                ++line;
            continue;
        }
        const int extra = b >= 0xC2 && b <= 0xDF   ? 1
                          : b >= 0xE0 && b <= 0xEF ? 2
                          : b >= 0xF0 && b <= 0xF4 ? 3
                                                   : -1;
        // i + extra is the index of the character's last byte; at or past size, the character is
        // cut off.
        if (extra < 0 || i + extra >= size)
            return 0;
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<uchar>(bytes[i + k]) & 0xC0) != 0x80)
                return 0;
        }
        if (firstLine == 0)
            firstLine = line;
        i += extra;
    }
    return firstLine;
}

} // namespace

std::optional<ReportError> splitReportLines(QByteArrayView bytes, const QString& file,
                                            QString& text, std::vector<QStringView>& lines)
{
    if (bytes.isEmpty())
        return ReportError{file, 1, QStringLiteral("файл пуст; ожидалась дата теста")};
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return ReportError{file, 1,
                           QStringLiteral("метка порядка байтов UTF-8: файл в UTF-8, а отчёт "
                                          "пишется в Windows-1251")};
    if (const int line = utf8TextLine(bytes))
        return ReportError{file, line,
                           QStringLiteral("текст в UTF-8, а отчёт пишется в Windows-1251")};

    // The loop below slices text by byte offsets, so decoding must give exactly one QChar per
    // byte.
    text = Cp1251::decode(bytes);
    lines.reserve(72);
    qsizetype start = 0;
    int lineNo = 1;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<uchar>(bytes[i]);
        if (b >= 0x20 && b != 0x7F && b != 0x98)
            continue;
        if (b == '\r' && i + 1 < size && bytes[i + 1] == '\n') {
            // Leaves out the CR. For "ab" CR LF, i is 2, so the line has 2 characters and start
            // becomes 4, past the LF.
            lines.push_back(QStringView(text).sliced(start, i - start));
            ++i;
            start = i + 1;
            ++lineNo;
            continue;
        }
        if (b == '\n')
            return ReportError{file, lineNo,
                               QStringLiteral("строка кончается знаком LF без CR; строки отчёта "
                                              "кончаются парой CR LF")};
        if (b == '\r')
            return ReportError{
                file, lineNo,
                QStringLiteral("знак CR без LF; строки отчёта кончаются парой CR LF")};
        if (b == 0x98)
            return ReportError{file, lineNo,
                               QStringLiteral("байт 0x98, которому в Windows-1251 нет знака: "
                                              "файл повреждён")};
        return ReportError{file, lineNo,
                           QStringLiteral("управляющий байт 0x%1: файл повреждён")
                               .arg(b, 2, 16, QLatin1Char('0'))};
    }
    // start equals size when the last line ended in CR LF; anything left over is an unfinished
    // line.
    if (start < size)
        return ReportError{file, lineNo,
                           QStringLiteral("строка не кончается парой CR LF: файл обрезан")};
    return std::nullopt;
}
