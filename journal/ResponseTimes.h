#pragma once

#include "InputTime.h"
#include "Resource.h"
#include "RunEvent.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

struct RunRecord;

// How one item was answered, in microseconds from its onset: to the first point chosen, to the
// last one, to Continue; how often the choice went to another point, and what chose the last.
// The onset is when the item's first frame reached the display; where that was never seen (a
// display that does not tell, an older journal), when the station showed it.
struct ItemTimes
{
    static constexpr qint64 None = -1; // never happened (the run stopped before)

    qint64 onsetUs = None; // since the run's start
    qint64 firstChoiceUs = None;
    qint64 lastChoiceUs = None;
    qint64 continueUs = None;
    int point = 0; // the last chosen; 0: none
    int changes = 0;
    InputDevice input = InputDevice::Unknown; // of the last choice

    bool operator==(const ItemTimes&) const = default;
};

// Slot n holds step n: the examples (0 and 27), the items 1 to 36 and the personal data (37),
// whose "choices" are the first and the last entry made on its page.
using ResponseTimes = std::array<ItemTimes, Resource::PersonalDataStep + 1>;

// The times of a run's items from its events, as far as they go.
ResponseTimes responseTimes(const QList<RunEvent>& events);

// The response-times file "<stem>.ZK.times.csv": UTF-8, comma-separated, CR LF, a header and one
// row per step 0 to 37, times in milliseconds with three decimals. A cell is empty where the run
// never got that far; the scale is empty for the examples and the personal data, the point and
// the changes for the personal data. The run's id and code end every row. The station writes
// it, the collector reads it, and reads the older file too (steps 1 to 36, whole milliseconds,
// the first seven columns).
namespace TimesFile {

struct Column
{
    const char* name;
    const char* meaning; // in Russian, for the researcher
    int decimals;        // of a number
};
// In the file's order.
extern const std::array<Column, 11> Columns;
// The columns FirstItemColumn to LastItemColumn are the item's times and changes (itemCell).
inline constexpr std::size_t FirstItemColumn = 3;
inline constexpr std::size_t LastItemColumn = 6;
// The older file's columns: the first seven.
inline constexpr std::size_t OlderColumnCount = 7;

// An item's cell in column `column` (FirstItemColumn to LastItemColumn): milliseconds, or the
// changes; none where the run never got that far.
std::optional<double> itemCell(const ItemTimes& times, std::size_t column);
// What gave the last choice, as the file's input column says it: "key", "mouse", or empty.
QString inputName(InputDevice input);

// Whose times they are: the run's id (empty where unknown) and code.
struct Run
{
    QString id;
    QString code;

    bool operator==(const Run&) const = default;

    // The run record's: its id without braces, empty where it has none.
    static Run of(const RunRecord& run);
};

struct Contents
{
    ResponseTimes times{};
    Run run; // empty in an older file
};

QByteArray write(const ResponseTimes& times, const Run& run);
// The times back from a file's bytes; none, with what is wrong in `problem` (Russian), for bytes
// that are not such a file.
std::optional<Contents> read(const QByteArray& bytes, QString& problem);

} // namespace TimesFile
