#include "CommandRun.h"

#include "CollectCommand.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace CommandRun {

CommandOutcome collect(QStringList arguments)
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    // The program's own name comes first, as in a real argument list.
    arguments.prepend(QStringLiteral("orin-collect"));
    CommandOutcome o;
    o.status = CollectCommand::run(arguments, out, err);
    o.out = out.data();
    o.err = QString::fromUtf8(err.data());
    return o;
}

StationRun runOf(const QString& code, int seed)
{
    StationRun r;
    r.code = code;
    r.answers = StationReports::varied(seed);
    return r;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // A failure here needs no check, since the open below then fails too.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

CsvRows parseCsv(const QByteArray& bytes, QChar delimiter)
{
    const QString text =
        QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes);
    CsvRows rows;
    QList<CsvField> row;
    CsvField field;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field.text += c;
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                field.text += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
            field.quoted = true;
        } else if (c == delimiter) {
            row << field;
            field = {};
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            row << field;
            rows << row;
            row.clear();
            field = {};
        } else {
            field.text += c;
        }
    }
    if (!row.isEmpty() || !field.text.isEmpty())
        rows << (row << field);
    return rows;
}

QStringList rows(const QByteArray& table)
{
    // Three bytes of UTF-8 byte-order mark are skipped, so the table must have one. The final CR
    // LF leaves an empty last piece: "a", "b" and "" for two records, hence removeLast.
    QStringList lines = QString::fromUtf8(table.sliced(3)).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

QStringList column(const QStringList& rows, int index)
{
    // Skips the heading. The split knows no quoting, so the column must stand before any cell that
    // contains a comma.
    QStringList cells;
    for (const QString& row : rows.mid(1))
        cells << row.split(QLatin1Char(','))[index];
    return cells;
}

QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        QByteArray& entry = entries[info.filePath()];
        // Links come first because isDir and isFile follow them and would describe the target
        // instead.
        if (info.isSymLink()) {
            entry = "link to " + info.symLinkTarget().toUtf8();
        } else if (info.isDir()) {
            entry = "folder";
        } else if (!info.isFile()) {
            entry = "special";
        } else {
            QFile file(info.filePath());
            file.open(QIODevice::ReadOnly);
            // With the time and permissions added, rewriting a file with the same bytes still
            // shows.
            entry = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) +
                    QByteArray::number(info.lastModified().toMSecsSinceEpoch()) +
                    QByteArray::number(int(info.permissions()));
        }
    }
    return entries;
}

} // namespace CommandRun
