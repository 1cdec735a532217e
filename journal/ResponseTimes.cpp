/*
 * Works out from a run's events how long each question took, and stores the result as a CSV table
 * that it can also read back. The events are walked once in order, each updating the slot of its
 * step. Writing and reading share the header, the column order and the rule that an empty cell
 * means "never happened"; reading checks every row against the questionnaire and gives up at the
 * first one that does not fit.
 */
#include "ResponseTimes.h"

#include <QStringList>

ResponseTimes responseTimes(const QList<RunEvent>& events)
{
    ResponseTimes times{};
    const auto item = [&times](int step) -> ItemTimes* {
        // Steps outside the questions, such as the first example at step 0, have no slot, and
        // their events are skipped.
        return 1 <= step && step <= Resource::LastQuestionStep
                   ? &times[static_cast<std::size_t>(step)]
                   : nullptr;
    };
    for (const RunEvent& event : events) {
        ItemTimes* t = item(event.step);
        if (!t)
            continue;
        switch (event.kind) {
        // Showing a step again starts its measurement over and drops the earlier choices.
        case RunEvent::StepShown:
            *t = ItemTimes{};
            t->shownMs = event.ms;
            break;
        case RunEvent::PointChosen:
            // Without the moment of showing there is nothing to measure from, so the choice is
            // left out altogether.
            if (t->shownMs == ItemTimes::None)
                break;
            // Shown at 2100, point 3 at 5100, point 5 at 6000 and again at 6500: the first choice
            // is 3000, the last 4400, with one change. The comparison needs the previous point, so
            // it has to come before the point is overwritten below.
            if (t->firstChoiceMs == ItemTimes::None)
                t->firstChoiceMs = event.ms - t->shownMs;
            else if (event.point != t->point)
                ++t->changes;
            t->lastChoiceMs = event.ms - t->shownMs;
            t->point = event.point;
            break;
        case RunEvent::Continued:
            if (t->shownMs != ItemTimes::None)
                t->continueMs = event.ms - t->shownMs;
            break;
        default:
            break;
        }
    }
    return times;
}

namespace TimesFile {

// The order is relied on by number in itemCell(), write(), read() and FirstItemColumn; moving or
// adding a column means changing them together.
const std::array<Column, 7> Columns{{
    {"step", "номер вопроса (1-36)"},
    {"scale", "шкала (1-7), к которой относится вопрос; пусто для примера части 3 (вопрос 27)"},
    {"point", "выбранный балл"},
    {"first_choice_ms", "мс от показа вопроса до первого выбора балла"},
    {"last_choice_ms", "мс от показа вопроса до последнего выбора балла"},
    {"continue_ms", "мс от показа вопроса до продолжения"},
    {"changes", "сколько раз выбор менялся на другой балл"},
}};

namespace {

QString header()
{
    QStringList names;
    for (const Column& column : Columns)
        names << QString::fromLatin1(column.name);
    return names.join(QLatin1Char(','));
}

QString cell(std::optional<qint64> value)
{
    return value ? QString::number(*value) : QString();
}

std::optional<qint64> known(qint64 value)
{
    // Keeps the -1 that marks a missing time out of the file, where it becomes an empty cell.
    return value == ItemTimes::None ? std::nullopt : std::optional(value);
}

// A cell as written: empty, or digits only.
bool readCell(const QString& text, qint64& value)
{
    if (text.isEmpty()) {
        value = ItemTimes::None;
        return true;
    }
    // Twelve digits at most always fit a qint64, so the conversion below cannot overflow. Signs
    // are refused, or a written "-1" would pass for a missing value.
    if (text.size() > 12 || !std::all_of(text.cbegin(), text.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        }))
        return false;
    value = text.toLongLong();
    return true;
}

} // namespace

std::optional<qint64> itemCell(const ItemTimes& t, std::size_t column)
{
    // In the order of Columns.
    switch (column) {
    case FirstItemColumn:
        return known(t.firstChoiceMs);
    case FirstItemColumn + 1:
        return known(t.lastChoiceMs);
    case FirstItemColumn + 2:
        return known(t.continueMs);
    case FirstItemColumn + 3:
        // Tied to the first choice, so that 0 says "chosen and never changed" and an empty cell
        // says "never chosen".
        return t.firstChoiceMs == ItemTimes::None ? std::nullopt : std::optional<qint64>(t.changes);
    default:
        return std::nullopt;
    }
}

QByteArray write(const ResponseTimes& times)
{
    QString text = header() + QStringLiteral("\r\n");
    // Every question gets a row, reached or not. Question 27, which has no scale, gives "27,,,,,,"
    // when the run stopped before it.
    for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
        const ItemTimes& t = times[static_cast<std::size_t>(step)];
        // Scales count from 0 in the program and from 1 in the file; a negative one means that the
        // question belongs to none.
        const int scale = Resource::scaleOfStep(step);
        QStringList cells{
            QString::number(step),
            scale < 0 ? QString() : QString::number(scale + 1),
            t.firstChoiceMs == ItemTimes::None ? QString() : QString::number(t.point),
        };
        for (std::size_t column = FirstItemColumn; column < Columns.size(); ++column)
            cells << cell(itemCell(t, column));
        text += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

std::optional<ResponseTimes> read(const QByteArray& bytes, QString& problem)
{
    // A whole file ends with CR LF, so the split leaves an empty piece at the end. A file cut off
    // inside a row lacks it and is refused here.
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    if (lines.isEmpty() || !lines.last().isEmpty()) {
        problem = QStringLiteral("последняя строка не кончается на CR LF");
        return std::nullopt;
    }
    lines.removeLast();
    // For empty bytes the list is empty by now; value(0) then gives an empty string instead of
    // failing, and the header check refuses it.
    if (lines.value(0) != header()) {
        problem = QStringLiteral("строка 1: ожидались заголовки ") + header();
        return std::nullopt;
    }
    if (lines.size() != Resource::LastQuestionStep + 1) {
        problem = QStringLiteral("ожидалось %1 строк, а в файле %2")
                      .arg(Resource::LastQuestionStep + 1)
                      .arg(lines.size());
        return std::nullopt;
    }
    ResponseTimes times{};
    for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
        const QStringList cells = lines[step].split(QLatin1Char(','));
        ItemTimes& t = times[static_cast<std::size_t>(step)];
        qint64 number = 0;
        qint64 point = 0;
        qint64 changes = 0;
        const int scale = Resource::scaleOfStep(step);
        // The number of cells is tested first, as the rest of the chain indexes them. The point,
        // the first choice and the changes must be present together or missing together, as
        // write() leaves them.
        const bool ok = cells.size() == static_cast<qsizetype>(Columns.size()) &&
                        readCell(cells[0], number) && number == step &&
                        cells[1] == (scale < 0 ? QString() : QString::number(scale + 1)) &&
                        readCell(cells[2], point) && point <= Resource::pointsOfStep(step) &&
                        readCell(cells[3], t.firstChoiceMs) && readCell(cells[4], t.lastChoiceMs) &&
                        readCell(cells[5], t.continueMs) && readCell(cells[6], changes) &&
                        (point == ItemTimes::None) == (t.firstChoiceMs == ItemTimes::None) &&
                        (point == ItemTimes::None) == (changes == ItemTimes::None);
        // A point of 0 is refused because a question without an answer has an empty cell, not a
        // zero.
        if (!ok || point == 0) {
            problem = QStringLiteral("строка %1: ожидались времена ответа на вопрос %2")
                          .arg(step + 1)
                          .arg(step);
            return std::nullopt;
        }
        // A missing point or count goes back to 0, the value that ItemTimes holds for it in
        // memory.
        t.point = point == ItemTimes::None ? 0 : static_cast<int>(point);
        t.changes = changes == ItemTimes::None ? 0 : static_cast<int>(changes);
    }
    // The moment of showing is not in the file, so shownMs stays None here, and times read back do
    // not compare equal to the measured ones of a question that was shown.
    return times;
}

} // namespace TimesFile
