#include "ResponseTimes.h"

#include "Milliseconds.h"
#include "RunRecord.h"

#include <QStringList>

namespace {

constexpr int StepCount = Resource::PersonalDataStep + 1;

bool isPersonal(int step)
{
    return step == Resource::PersonalDataStep;
}

qint64 since(qint64 us, qint64 onsetUs)
{
    return us == ItemTimes::None ? ItemTimes::None : us - onsetUs;
}

} // namespace

ResponseTimes responseTimes(const QList<RunEvent>& events)
{
    // Each time as it happened, since the run's start; made relative to the onset at the end,
    // since the frame's onset is told after the showing, and may be told after a key.
    ResponseTimes times{};
    std::array<qint64, StepCount> shown;
    std::array<qint64, StepCount> presented;
    shown.fill(ItemTimes::None);
    presented.fill(ItemTimes::None);
    int current = -1;
    for (const RunEvent& event : events) {
        const bool personal =
            event.kind == RunEvent::PersonalChosen || event.kind == RunEvent::PersonalTyped;
        const int step = personal ? current : event.step;
        if (step < 0 || step >= StepCount || (personal && !isPersonal(step)))
            continue;
        const auto slot = static_cast<std::size_t>(step);
        ItemTimes& t = times[slot];
        if (event.kind == RunEvent::StepShown) {
            t = ItemTimes{};
            shown[slot] = event.us;
            presented[slot] = ItemTimes::None;
            current = step;
            continue;
        }
        if (shown[slot] == ItemTimes::None)
            continue;
        switch (event.kind) {
        case RunEvent::StepPresented:
            if (presented[slot] == ItemTimes::None)
                presented[slot] = event.us;
            break;
        case RunEvent::PointChosen:
        case RunEvent::PersonalChosen:
        case RunEvent::PersonalTyped:
            if (t.firstChoiceUs == ItemTimes::None)
                t.firstChoiceUs = event.us;
            else if (!personal && event.point != t.point)
                ++t.changes;
            t.lastChoiceUs = event.us;
            if (!personal) {
                t.point = event.point;
                t.input = event.input;
            }
            break;
        case RunEvent::Continued:
            t.continueUs = event.us;
            break;
        default:
            break;
        }
    }
    for (std::size_t slot = 0; slot < times.size(); ++slot) {
        if (shown[slot] == ItemTimes::None)
            continue;
        ItemTimes& t = times[slot];
        t.onsetUs = presented[slot] != ItemTimes::None ? presented[slot] : shown[slot];
        t.firstChoiceUs = since(t.firstChoiceUs, t.onsetUs);
        t.lastChoiceUs = since(t.lastChoiceUs, t.onsetUs);
        t.continueUs = since(t.continueUs, t.onsetUs);
    }
    return times;
}

namespace TimesFile {

const std::array<Column, 11> Columns{{
    {"step",
     "номер шага: 0 - пример части 1, 1-36 - вопросы (27 - пример части 3), 37 - личные "
     "данные",
     0},
    {"scale", "шкала (1-7), к которой относится вопрос; пусто для примеров и личных данных", 0},
    {"point", "выбранный балл", 0},
    {"first_choice_ms",
     "мс от появления вопроса на экране до первого выбора балла (для личных "
     "данных - до первого ввода)",
     3},
    {"last_choice_ms",
     "мс от появления вопроса на экране до последнего выбора балла (для личных "
     "данных - до последнего ввода)",
     3},
    {"continue_ms", "мс от появления вопроса на экране до продолжения", 3},
    {"changes", "сколько раз выбор менялся на другой балл", 0},
    {"onset_ms", "мс от начала прохождения до появления вопроса на экране", 3},
    {"input", "чем выбран балл: key - клавиша, mouse - мышь", 0},
    {"run_id", "идентификатор прохождения", 0},
    {"code", "код обследуемого", 0},
}};

namespace {

const QLatin1String Key("key");
const QLatin1String Mouse("mouse");

QString header(std::size_t count)
{
    QStringList names;
    for (std::size_t c = 0; c < count; ++c)
        names << QString::fromLatin1(Columns[c].name);
    return names.join(QLatin1Char(','));
}

std::optional<qint64> known(qint64 value)
{
    // Keeps the -1 that marks a missing time out of the file, where it becomes an empty cell.
    return value == ItemTimes::None ? std::nullopt : std::optional(value);
}

QString timeCell(qint64 us)
{
    return us == ItemTimes::None ? QString() : Milliseconds::text(us);
}

QString inputCell(InputDevice input)
{
    switch (input) {
    case InputDevice::Key:
        return Key;
    case InputDevice::Mouse:
        return Mouse;
    case InputDevice::Unknown:
        break;
    }
    return QString();
}

// A text cell, quoted where it holds a comma, a quote or a line end.
QString textCell(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// The cells of a line as textCell writes them; none for a quote out of place.
std::optional<QStringList> cellsOf(const QString& line)
{
    QStringList cells;
    QString cell;
    bool quoted = false;
    bool wasQuoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c != QLatin1Char('"'))
                cell += c;
            else if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
                cell += line[++i];
            else
                quoted = false;
        } else if (c == QLatin1Char(',')) {
            cells << cell;
            cell.clear();
            wasQuoted = false;
        } else if (c == QLatin1Char('"')) {
            if (!cell.isEmpty() || wasQuoted)
                return std::nullopt;
            quoted = wasQuoted = true;
        } else {
            if (wasQuoted)
                return std::nullopt;
            cell += c;
        }
    }
    if (quoted)
        return std::nullopt;
    cells << cell;
    return cells;
}

// A whole number of at most 12 digits, or empty (None).
bool readCount(const QString& text, qint64& value)
{
    value = ItemTimes::None;
    if (text.isEmpty())
        return true;
    if (text.size() > 12 || !std::all_of(text.cbegin(), text.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        }))
        return false;
    value = text.toLongLong();
    return true;
}

// Milliseconds, or empty (None); whole ones only in an older file, never below zero there.
bool readTime(const QString& text, bool older, qint64& us)
{
    if (older) {
        if (!readCount(text, us))
            return false;
        us = us == ItemTimes::None ? us : us * 1000;
        return true;
    }
    us = ItemTimes::None;
    if (text.isEmpty())
        return true;
    const std::optional<qint64> value = Milliseconds::microseconds(text);
    if (value)
        us = *value;
    return value.has_value();
}

bool readInput(const QString& text, InputDevice& input)
{
    input = text == Key     ? InputDevice::Key
            : text == Mouse ? InputDevice::Mouse
                            : InputDevice::Unknown;
    return text.isEmpty() || input != InputDevice::Unknown;
}

QString scaleCell(int step)
{
    const int scale = Resource::scaleOfStep(step);
    return scale < 0 ? QString() : QString::number(scale + 1);
}

// One row's cells into `t`; false for cells that are not the step's.
bool readRow(const QStringList& cells, int step, bool older, ItemTimes& t)
{
    if (cells.size() != static_cast<qsizetype>(older ? OlderColumnCount : Columns.size()))
        return false;
    qint64 number = 0;
    qint64 point = 0;
    qint64 changes = 0;
    if (!readCount(cells[0], number) || number != step || cells[1] != scaleCell(step) ||
        !readCount(cells[2], point) || point > Resource::pointsOfStep(step) || point == 0 ||
        !readTime(cells[3], older, t.firstChoiceUs) || !readTime(cells[4], older, t.lastChoiceUs) ||
        !readTime(cells[5], older, t.continueUs) || !readCount(cells[6], changes))
        return false;
    if (!older && (!readTime(cells[7], false, t.onsetUs) || !readInput(cells[8], t.input)))
        return false;
    // The personal data have no point; a step with a choice has its point and its changes.
    const bool chosen = t.firstChoiceUs != ItemTimes::None;
    const bool pointed = isPersonal(step) ? point == ItemTimes::None && changes == ItemTimes::None
                                          : (point != ItemTimes::None) == chosen &&
                                                (changes != ItemTimes::None) == chosen;
    if (!pointed || (t.input != InputDevice::Unknown && !chosen))
        return false;
    t.point = point == ItemTimes::None ? 0 : static_cast<int>(point);
    t.changes = changes == ItemTimes::None ? 0 : static_cast<int>(changes);
    return true;
}

} // namespace

Run Run::of(const RunRecord& run)
{
    return Run{run.id.isNull() ? QString() : run.id.toString(QUuid::WithoutBraces), run.code};
}

QString inputName(InputDevice input)
{
    return inputCell(input);
}

std::optional<double> itemCell(const ItemTimes& t, std::size_t column)
{
    const auto ms = [](qint64 us) {
        return us == ItemTimes::None ? std::nullopt : std::optional<double>(us / 1000.0);
    };
    // In the order of Columns.
    switch (column) {
    case FirstItemColumn:
        return ms(t.firstChoiceUs);
    case FirstItemColumn + 1:
        return ms(t.lastChoiceUs);
    case FirstItemColumn + 2:
        return ms(t.continueUs);
    case LastItemColumn:
        return known(t.firstChoiceUs) ? std::optional<double>(t.changes) : std::nullopt;
    default:
        return std::nullopt;
    }
}

QByteArray write(const ResponseTimes& times, const Run& run)
{
    QString text = header(Columns.size()) + QStringLiteral("\r\n");
    const QString runCells = textCell(run.id) + QLatin1Char(',') + textCell(run.code);
    for (int step = 0; step <= Resource::PersonalDataStep; ++step) {
        const ItemTimes& t = times[static_cast<std::size_t>(step)];
        const bool pointed = t.firstChoiceUs != ItemTimes::None && !isPersonal(step);
        const QStringList cells{
            QString::number(step),
            scaleCell(step),
            pointed ? QString::number(t.point) : QString(),
            timeCell(t.firstChoiceUs),
            timeCell(t.lastChoiceUs),
            timeCell(t.continueUs),
            pointed ? QString::number(t.changes) : QString(),
            timeCell(t.onsetUs),
            pointed ? inputCell(t.input) : QString(),
            runCells,
        };
        text += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

std::optional<Contents> read(const QByteArray& bytes, QString& problem)
{
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    if (lines.isEmpty() || !lines.last().isEmpty()) {
        problem = QStringLiteral("последняя строка не кончается на CR LF");
        return std::nullopt;
    }
    lines.removeLast();
    const bool older = lines.value(0) == header(OlderColumnCount);
    if (!older && lines.value(0) != header(Columns.size())) {
        problem = QStringLiteral("строка 1: ожидались заголовки ") + header(Columns.size());
        return std::nullopt;
    }
    const int first = older ? 1 : 0;
    const int last = older ? Resource::LastQuestionStep : Resource::PersonalDataStep;
    if (lines.size() != last - first + 2) {
        problem = QStringLiteral("ожидалось %1 строк, а в файле %2")
                      .arg(last - first + 2)
                      .arg(lines.size());
        return std::nullopt;
    }
    Contents contents;
    for (int step = first; step <= last; ++step) {
        const int row = step - first + 1;
        const std::optional<QStringList> cells = cellsOf(lines[row]);
        ItemTimes& t = contents.times[static_cast<std::size_t>(step)];
        bool ok = cells && readRow(*cells, step, older, t);
        if (ok && !older) {
            const Run run{cells->at(9), cells->at(10)};
            if (step == first)
                contents.run = run;
            ok = run == contents.run;
        }
        if (!ok) {
            problem = QStringLiteral("строка %1: ожидались времена ответа на шаг %2")
                          .arg(row + 1)
                          .arg(step);
            return std::nullopt;
        }
    }
    return contents;
}

} // namespace TimesFile
