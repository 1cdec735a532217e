#pragma once

#include "Resource.h"
#include "RunEvent.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// How one item was answered, in milliseconds from the moment it was shown: to the first point
// chosen, to the last one, to Continue; and how often the choice went to another point.
struct ItemTimes
{
    static constexpr qint64 None = -1; // never happened (the run stopped before)

    qint64 shownMs = None; // since the run's start
    qint64 firstChoiceMs = None;
    qint64 lastChoiceMs = None;
    qint64 continueMs = None;
    int point = 0; // the last chosen; 0: none
    int changes = 0;

    bool operator==(const ItemTimes&) const = default;
};

// Slot n holds step n (1..36); slot 0 is unused.
using ResponseTimes = std::array<ItemTimes, Resource::LastQuestionStep + 1>;

// The times of a run's items from its events, as far as they go.
ResponseTimes responseTimes(const QList<RunEvent>& events);

// The response-times file "<stem>.ZK.times.csv": UTF-8 (ASCII, in fact), comma-separated, CR LF,
// a header and one row per step 1 to 36. A cell is empty where the run never got that far, and
// the scale is empty for the example of part 3. The station writes it, the collector reads it.
namespace TimesFile {

struct Column
{
    const char* name;
    const char* meaning; // in Russian, for the researcher
};
// In the file's order.
extern const std::array<Column, 7> Columns;
// The columns from this one on are the item's times and changes (ItemCell).
inline constexpr std::size_t FirstItemColumn = 3;
// An item's cell in column `column` (FirstItemColumn or after); none where the run never got
// that far.
std::optional<qint64> itemCell(const ItemTimes& times, std::size_t column);

QByteArray write(const ResponseTimes& times);
// The times back from a file's bytes; none, with what is wrong in `problem` (Russian), for bytes
// that are not such a file.
std::optional<ResponseTimes> read(const QByteArray& bytes, QString& problem);

} // namespace TimesFile
