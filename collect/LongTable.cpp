#include "LongTable.h"

#include "Resource.h"
#include "ResponseTimes.h"

#include <algorithm>

namespace LongTable {

namespace {

// The times file's columns the long table takes: the item's times and changes, its onset and
// its input.
constexpr std::size_t FirstTimesColumn = TimesFile::FirstItemColumn;
constexpr std::size_t OnsetColumn = TimesFile::LastItemColumn + 1;
constexpr std::size_t InputColumn = OnsetColumn + 1;

// The table's columns the rows repeat, after the run's id (which the plain table lacks).
const char* const KeyColumns[] = {"code", "date"};

Cell timesCell(const ItemTimes& t, std::size_t column)
{
    const int decimals = TimesFile::Columns[column].decimals;
    if (column == OnsetColumn) {
        return t.onsetUs == ItemTimes::None ? Cell::missing()
                                            : Cell::of(t.onsetUs / 1000.0, decimals);
    }
    if (column == InputColumn)
        return Cell::textOrMissing(TimesFile::inputName(t.input));
    const std::optional<double> value = TimesFile::itemCell(t, column);
    return value ? Cell::of(*value, decimals) : Cell::missing();
}

} // namespace

QStringList header()
{
    QStringList names{QStringLiteral("run_id")};
    for (const char* key : KeyColumns)
        names << QLatin1String(key);
    names << QStringLiteral("step") << QStringLiteral("part") << QStringLiteral("scale")
          << QStringLiteral("point");
    for (std::size_t c = FirstTimesColumn; c <= InputColumn; ++c)
        names << QLatin1String(TimesFile::Columns[c].name);
    return names;
}

std::vector<std::vector<Cell>> rows(const std::vector<Column>& columns,
                                    const std::vector<CollectedReport>& reports)
{
    std::vector<const Column*> keys;
    for (const char* key : KeyColumns) {
        const auto found = std::find_if(columns.cbegin(), columns.cend(), [key](const Column& c) {
            return c.name == QLatin1String(key);
        });
        keys.push_back(found == columns.cend() ? nullptr : &*found);
    }
    std::vector<std::vector<Cell>> rows;
    rows.reserve(reports.size() * Resource::LastQuestionStep);
    for (const CollectedReport& r : reports) {
        std::vector<Cell> key{Cell::textOrMissing(r.runId)};
        for (const Column* column : keys)
            key.push_back(column ? column->cell(r) : Cell::missing());
        for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
            const auto slot = static_cast<std::size_t>(step);
            std::vector<Cell> row = key;
            const int scale = Resource::scaleOfStep(step);
            const qint32 point = r.run.answers[slot];
            row.push_back(Cell::of(step, 0));
            row.push_back(Cell::of(Resource::partNumber(*Resource::partOfStep(step)), 0));
            row.push_back(scale >= 0 ? Cell::of(scale + 1, 0) : Cell::missing());
            row.push_back(point > 0 ? Cell::of(point, 0) : Cell::missing());
            for (std::size_t c = FirstTimesColumn; c <= InputColumn; ++c)
                row.push_back(r.times ? timesCell((*r.times)[slot], c) : Cell::missing());
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

} // namespace LongTable
