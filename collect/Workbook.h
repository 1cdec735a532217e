#pragma once

#include "Cell.h"
#include "CollectedReport.h"
#include "TableColumns.h"

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <vector>

// The table as a spreadsheet workbook (.xlsx, through libxlsxwriter): the first sheet the
// table itself, its header row frozen, with numbers as numbers, dates and times as dates and
// times and text as text cells, exactly as read (no formula guard is needed: a text cell is
// never run); then any further sheets of rows (the codebook, the summary).
namespace Workbook {

// Whether this build writes workbooks: one built without libxlsxwriter does not.
bool available();

struct Sheet
{
    QString title;
    QStringList header;
    std::vector<std::vector<Cell>> rows;
};

// A text longer than a spreadsheet cell holds, cut to fit: in which report and column.
struct CutCell
{
    QString file;
    QString column;
};

// The line on standard error that names a cut cell; `wholeIn` is the table written whole beside
// the workbook in the same run (a CSV), when there is one.
QString cutMessage(const CutCell& cut, const QString& wholeIn = {});

struct Result
{
    QByteArray bytes;
    std::optional<QString> error;
    std::vector<CutCell> cut;
};

Result write(const QString& tableTitle, const std::vector<Column>& columns,
             const std::vector<CollectedReport>& reports, const std::vector<Sheet>& sheets);

} // namespace Workbook
