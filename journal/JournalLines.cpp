#include "JournalLines.h"

#include "FileTokens.h"
#include "Milliseconds.h"
#include "PersonalData.h"
#include "ReportFormat.h"
#include "RunRecord.h"

#include <QStringList>
#include <array>

namespace {

const QLatin1Char Tab('\t');
const QString Opened = QStringLiteral("начало");
const QString Step = QStringLiteral("шаг ");
const QString Shown = QStringLiteral("на экране");
const QString Presented = QStringLiteral("кадр на дисплее");
const QString ByKey = QStringLiteral("клавиша");
const QString ByMouse = QStringLiteral("мышь");
const QString Chosen = QStringLiteral("выбран балл ");
const QString Continued = QStringLiteral("продолжение");
const QString Personal = QStringLiteral("личные данные");
const QString NoneChosen = QStringLiteral("не выбрано");
const QString Finished = QStringLiteral("конец");
const QString ReportAt = QStringLiteral("отчёт: ");
const QString NotSaved = QStringLiteral("отчёт не сохранён");
const QString Code = QStringLiteral("код: ");
const QString Name = QStringLiteral("обследуемый: ");
const QString Date = QStringLiteral("дата: ");
const QString Time = QStringLiteral("время: ");
const QString RunId = QStringLiteral("прохождение: ");
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString TimeFormat = QStringLiteral("HH:mm:ss.zzz");
const QString Separator = QStringLiteral(": ");

// The personal data by the names the report gives them: its lines' labels without the dash.
template <std::size_t Count> std::array<QString, Count> labels(ReportFormat::Field field)
{
    // Each label goes to the slot of its line's own index, not in order of appearance, so the
    // slots match PersonalChoices and PersonalTexts. An index beyond the array throws, through
    // at().
    std::array<QString, Count> names;
    for (const ReportFormat::Line& line : ReportFormat::lines()) {
        if (line.field != field)
            continue;
        // Trimmed twice, since a space may stand on both sides of the dash: "Пол - " becomes "Пол
        // -", then "Пол ", then "Пол".
        QString name = line.prefix.trimmed();
        if (name.endsWith(QLatin1Char('-')))
            name.chop(1);
        names.at(static_cast<std::size_t>(line.index)) = name.trimmed();
    }
    return names;
}

const std::array<QString, PersonalChoices.size()>& choiceNames()
{
    static const auto names = labels<PersonalChoices.size()>(ReportFormat::Field::Choice);
    return names;
}

const std::array<QString, PersonalTexts.size()>& textNames()
{
    static const auto names = labels<PersonalTexts.size()>(ReportFormat::Field::Text);
    return names;
}

QString personalValue(const RunEvent& event)
{
    const auto field = static_cast<std::size_t>(event.field);
    if (event.kind == RunEvent::PersonalTyped)
        return field < textNames().size() ? textNames()[field] + Separator + event.text : QString();
    if (field >= PersonalChoices.size())
        return QString();
    const char* item = FileTokens::choiceItem(field, event.item);
    return choiceNames()[field] + Separator + (item ? QString::fromUtf8(item) : NoneChosen);
}

// "шаг <n>": the step; -1 when the field is not one.
int stepOf(QStringView field)
{
    if (!field.startsWith(Step))
        return -1;
    bool ok = false;
    // toInt() reports a failure through ok, so "шаг 4" gives 4, while "шаг" followed by letters or
    // by a negative number gives -1.
    const int step = field.sliced(Step.size()).toInt(&ok);
    return ok && step >= 0 ? step : -1;
}

std::optional<QString> after(QStringView field, const QString& prefix)
{
    // None means that the prefix is missing; an empty string means that it is there with nothing
    // after it. The callers rely on the difference, as a name or a typed text may be empty.
    if (!field.startsWith(prefix))
        return std::nullopt;
    return field.sliced(prefix.size()).toString();
}

bool parsePersonal(QStringView value, RunEvent& event)
{
    for (std::size_t k = 0; k < choiceNames().size(); ++k) {
        const std::optional<QString> item = after(value, choiceNames()[k] + Separator);
        if (!item)
            continue;
        event.kind = RunEvent::PersonalChosen;
        event.field = static_cast<int>(k);
        event.item = -1;
        const auto& items = FileTokens::ChoiceItems[k];
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (*item == QString::fromUtf8(items[i]))
                event.item = static_cast<int>(i);
        }
        return event.item >= 0 || *item == NoneChosen;
    }
    for (std::size_t k = 0; k < textNames().size(); ++k) {
        if (const std::optional<QString> text = after(value, textNames()[k] + Separator)) {
            event.kind = RunEvent::PersonalTyped;
            event.field = static_cast<int>(k);
            event.text = *text;
            return true;
        }
    }
    return false;
}

bool parseOpened(const QList<QStringView>& fields, RunRecord& run)
{
    // A journal written before runs had an id ends at the time.
    if (fields.size() != 6 && fields.size() != 7)
        return false;
    run.id = QUuid();
    if (fields.size() == 7) {
        const std::optional<QString> id = after(fields[6], RunId);
        run.id = id ? QUuid::fromString(*id) : QUuid();
        if (run.id.isNull())
            return false;
    }
    const std::optional<QString> code = after(fields[2], Code);
    const std::optional<QString> name = after(fields[3], Name);
    const std::optional<QString> date = after(fields[4], Date);
    const std::optional<QString> time = after(fields[5], Time);
    if (!code || !name || !date || !time)
        return false;
    run.code = *code;
    run.name = *name;
    run.date = QDate::fromString(*date, DateFormat);
    run.startTime = QTime::fromString(*time, TimeFormat);
    return !run.code.isEmpty() && run.date.isValid() && run.startTime.isValid();
}

QString inputField(InputDevice input)
{
    switch (input) {
    case InputDevice::Key:
        return Tab + ByKey;
    case InputDevice::Mouse:
        return Tab + ByMouse;
    case InputDevice::Unknown:
        break;
    }
    return QString();
}

// "<text>" or "<text>\t<input>": the text, and the input into `input`; none for another input.
std::optional<QStringView> withInput(QStringView rest, InputDevice& input)
{
    const qsizetype tab = rest.indexOf(Tab);
    input = InputDevice::Unknown;
    if (tab < 0)
        return rest;
    const QStringView device = rest.sliced(tab + 1);
    if (device == ByKey)
        input = InputDevice::Key;
    else if (device == ByMouse)
        input = InputDevice::Mouse;
    else
        return std::nullopt;
    return rest.first(tab);
}

} // namespace

namespace JournalLines {

QByteArray line(const RunEvent& event, const RunRecord& run)
{
    QString text = Milliseconds::text(event.us) + Tab;
    const QString step = Step + QString::number(event.step) + Tab;
    switch (event.kind) {
    case RunEvent::Opened:
        text += Opened + Tab + Code + run.code + Tab + Name + run.name + Tab + Date +
                run.date.toString(DateFormat) + Tab + Time + run.startTime.toString(TimeFormat);
        if (!run.id.isNull())
            text += Tab + RunId + run.id.toString(QUuid::WithoutBraces);
        break;
    case RunEvent::StepShown:
        text += step + Shown;
        break;
    case RunEvent::StepPresented:
        text += step + Presented;
        break;
    case RunEvent::PointChosen:
        text += step + Chosen + QString::number(event.point) + inputField(event.input);
        break;
    case RunEvent::Continued:
        text += step + Continued + inputField(event.input);
        break;
    case RunEvent::PersonalChosen:
    case RunEvent::PersonalTyped:
        text += Personal + Tab + personalValue(event);
        break;
    case RunEvent::Finished:
        text += Finished + Tab + (event.text.isEmpty() ? NotSaved : ReportAt + event.text);
        break;
    }
    text += QLatin1Char('\n');
    return text.toUtf8();
}

std::optional<RunEvent> parse(QStringView line, RunRecord& run)
{
    const qsizetype first = line.indexOf(Tab);
    const qsizetype second = first < 0 ? -1 : line.indexOf(Tab, first + 1);
    if (second < 0)
        return std::nullopt;
    RunEvent event;
    bool ok = false;
    // The run's time never runs back before its start.
    const std::optional<qint64> us = Milliseconds::microseconds(line.first(first));
    if (!us || *us < 0)
        return std::nullopt;
    event.us = *us;
    const QStringView what = line.sliced(first + 1, second - first - 1);
    const QStringView rest = line.sliced(second + 1);

    if (what == Opened) {
        event.kind = RunEvent::Opened;
        return parseOpened(line.split(Tab), run) ? std::optional(event) : std::nullopt;
    }
    if (what == Personal)
        return parsePersonal(rest, event) ? std::optional(event) : std::nullopt;
    if (what == Finished) {
        event.kind = RunEvent::Finished;
        if (rest == NotSaved)
            return event;
        const std::optional<QString> path = after(rest, ReportAt);
        if (!path || path->isEmpty())
            return std::nullopt;
        event.text = *path;
        return event;
    }
    event.step = stepOf(what);
    if (event.step < 0)
        return std::nullopt;
    const std::optional<QStringView> done = withInput(rest, event.input);
    if (rest == Shown) {
        event.kind = RunEvent::StepShown;
    } else if (rest == Presented) {
        event.kind = RunEvent::StepPresented;
    } else if (done && *done == Continued) {
        event.kind = RunEvent::Continued;
    } else if (const std::optional<QString> point = done ? after(*done, Chosen) : std::nullopt) {
        event.kind = RunEvent::PointChosen;
        event.point = point->toInt(&ok);
        if (!ok || event.point < 1)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    return event;
}

} // namespace JournalLines
