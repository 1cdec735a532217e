#pragma once

#include "StationReports.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// orin-collect run in the test's process, and what the command tests look at.
struct CommandOutcome
{
    int status = -1;
    QByteArray out;
    QString err;
};

// One field of a CSV file as read back, and whether it was quoted.
struct CsvField
{
    QString text;
    bool quoted = false;
};
using CsvRows = QList<QList<CsvField>>;

namespace CommandRun {

// RFC 4180, as LibreOffice and orin-collect write it; a byte-order mark is skipped.
CsvRows parseCsv(const QByteArray& bytes, QChar delimiter = QLatin1Char(','));

CommandOutcome collect(QStringList arguments);

StationRun runOf(const QString& code, int seed);
// Writes the bytes, making the folders on the way; false when that failed.
bool writeFile(const QString& path, const QByteArray& bytes);

// The table's records, without the byte-order mark; and one column of the data rows.
QStringList rows(const QByteArray& table);
QStringList column(const QStringList& rows, int index);

// Every entry under the folder, hidden ones and links too: a file's content, time and
// permissions, a link's target, a special file's type.
QMap<QString, QByteArray> snapshot(const QString& folder);

} // namespace CommandRun
