#pragma once

#include "Cell.h"
#include "TableColumns.h"

#include <QStringList>
#include <vector>

// What each column of the table holds, as a table itself: a row per column (its name, type,
// meaning and, for an answer, part, scale and item), and after a coded column (or an answer
// whose points have captions) a row per value with its code and label. It is written like the
// table (CSV or TSV) and is the workbook's second sheet.
namespace Codebook {

QStringList header();
std::vector<std::vector<Cell>> rows(const std::vector<Column>& columns);

} // namespace Codebook
