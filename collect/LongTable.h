#pragma once

#include "Cell.h"
#include "CollectedReport.h"
#include "TableColumns.h"

#include <QStringList>
#include <vector>

// The long table (--long): one row per item of each report, steps 1 to 36, for analyses of the
// answers and their times item by item. Its rows join the table's 1:1 on run_id. Columns:
// run_id (the run's, even for the plain table), code and date (as the table has them), step, part,
// scale (empty for the example of part 3), point (empty where not answered), and from the times
// file beside the report the item's times in milliseconds, its changes, its onset since the run's
// start and what gave the last choice (key or mouse); those are empty without a times file.
namespace LongTable {

QStringList header();
// `columns` are the table's, whose run_id, code and date cells the rows repeat.
std::vector<std::vector<Cell>> rows(const std::vector<Column>& columns,
                                    const std::vector<CollectedReport>& reports);

} // namespace LongTable
