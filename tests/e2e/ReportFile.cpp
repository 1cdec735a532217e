/*
 * Reads a report strictly and gives its lines as text. The byte-order mark and the closing CR LF
 * are checked on the raw bytes, then each line is checked for stray breaks and converted from
 * Windows-1251. The first failure sets the problem and returns at once, with the lines converted
 * before it still in the result.
 */
#include "ReportFile.h"

#include <QFile>
#include <cerrno>
#include <iconv.h>
#include <optional>

namespace {

std::optional<QString> fromCp1251(const QByteArray& bytes)
{
    const iconv_t codec = iconv_open("UTF-8", "CP1251");
    if (codec == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray in = bytes;
    // A Windows-1251 byte takes at most three bytes in UTF-8, so the output cannot run out of
    // room; the extra byte keeps the buffer non-empty for an empty line.
    QByteArray out(in.size() * 3 + 1, '\0');
    char* inPointer = in.data();
    char* outPointer = out.data();
    std::size_t inLeft = static_cast<std::size_t>(in.size());
    std::size_t outLeft = static_cast<std::size_t>(out.size());
    const std::size_t converted = iconv(codec, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(codec);
    if (converted == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    // iconv counts outLeft down as it writes: "abc" gets 10 bytes, leaves 7, and 3 are kept.
    out.truncate(out.size() - static_cast<qsizetype>(outLeft));
    return QString::fromUtf8(out);
}

} // namespace

ReportFile ReportFile::read(const QString& path)
{
    ReportFile report;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report.problem = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return report;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        report.problem = QStringLiteral("the file starts with a byte-order mark");
        return report;
    }
    if (!bytes.endsWith("\r\n")) {
        report.problem = QStringLiteral("the last line does not end with CR LF");
        return report;
    }
    // The final CR LF goes first, or split would add an empty last line: "a\r\nb\r\n" gives "a\r"
    // and "b".
    QList<QByteArray> rawLines = bytes.chopped(2).split('\n');
    for (int n = 0; n < rawLines.size(); ++n) {
        QByteArray& raw = rawLines[n];
        // Every line but the last still carries the CR of its CR LF.
        if (n + 1 < rawLines.size()) {
            if (!raw.endsWith('\r')) {
                report.problem = QStringLiteral("line %1 ends with a bare LF").arg(n + 1);
                return report;
            }
            raw.chop(1);
        }
        if (raw.contains('\r')) {
            report.problem = QStringLiteral("line %1 holds a bare CR").arg(n + 1);
            return report;
        }
        const std::optional<QString> line = fromCp1251(raw);
        if (!line) {
            report.problem = QStringLiteral("line %1 is not Windows-1251 text").arg(n + 1);
            return report;
        }
        report.lines << *line;
    }
    return report;
}
