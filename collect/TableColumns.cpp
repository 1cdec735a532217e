#include "TableColumns.h"

#include "FileTokens.h"
#include "ReportFormat.h"
#include "Resource.h"
#include "ResponseTimes.h"
#include "Scales.h"

#include <QStringList>
#include <cmath>

namespace {

// A report line's label as a caption: " Пол - " is "Пол".
QString caption(const QString& prefix)
{
    QString text = prefix.trimmed();
    // Trims again after each cut, so a mixed ending such as "Пол : -" also comes down to "Пол"; a
    // hyphen inside the label stays.
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('-')))
        text = text.chopped(1).trimmed();
    return text;
}

// Header names of the personal data: the choices in the order of PersonalChoices, the texts in
// the order of PersonalTexts.
const std::array<const char*, PersonalChoices.size()> ChoiceColumns{
    "sex", "age", "education", "standing", "standing_in_position"};
// The length follows PersonalTexts. If a text is added there, this list still compiles with a null
// name at its end, so the name must be added here too.
const std::array<const char*, PersonalTexts.size()> TextColumns{"business_education",
                                                                "academic_degree", "position"};

// The caption of the report's line that holds a field.
QString captionOf(ReportFormat::Field field)
{
    // The first line with the field wins, so this suits fields that stand on a single line.
    // Without such a line the caption is empty.
    for (const ReportFormat::Line& line : ReportFormat::lines()) {
        if (line.field == field)
            return caption(line.prefix);
    }
    return QString();
}

QString itemText(int step)
{
    using namespace Resource;
    // Pairs of jobs are looked up first, since such an item has two texts to join. Otherwise the
    // first non-null entry of the three question tables is the text, and a step found in none of
    // them gives an empty string.
    if (JobPairs.contains(step)) {
        const JobPair& pair = JobPairs.at(step);
        return QStringLiteral("Работа А: %1 Работа Б: %2").arg(text(pair.a), text(pair.b));
    }
    for (const char* question :
         {Part1Questions.at(step), Part2Questions.at(step), Part4Questions.at(step)}) {
        if (question)
            return text(question);
    }
    return QString();
}

// The captions the screen gives an answer's points, where it gives them.
std::vector<ValueLabel> pointCaptions(int step, const Resource::Part& part)
{
    using namespace Resource;
    std::vector<ValueLabel> values;
    // A null caption is skipped, so its point gets no entry. simplified() turns line breaks and
    // runs of blanks into single spaces, which keeps a caption on one line.
    const auto add = [&](int point, const char* caption) {
        if (caption)
            values.push_back({point, text(caption).simplified()});
    };
    if (Part1Anchors.contains(step)) {
        const Anchors& a = Part1Anchors.at(step);
        add(1, a.low);
        // The middle caption goes to the middle point: with 7 points (7 + 1) / 2 is 4, so the
        // captions stand at 1, 4 and 7 and the points between have none.
        add((part.points + 1) / 2, a.middle);
        add(part.points, a.high);
    } else if (Part4Options.contains(step)) {
        // Here the points can each have a caption of their own; points count from 1 and the array
        // from 0.
        for (int point = 1; point <= part.points; ++point)
            add(point, Part4Options.at(step).option[static_cast<std::size_t>(point - 1)]);
    } else {
        for (int point = 1; point <= static_cast<int>(part.labels.size()); ++point)
            add(point, part.labels[static_cast<std::size_t>(point - 1)]);
    }
    return values;
}

using CellOf = std::function<Cell(const CollectedReport&)>;

// Adds a column and gives it back for its further fields.
Column& add(std::vector<Column>& columns, const char* name, ColumnType type, QString meaning,
            CellOf cell)
{
    Column column;
    column.name = QString::fromLatin1(name);
    column.type = type;
    column.meaning = std::move(meaning);
    column.measure = type == ColumnType::Text ? Measure::Nominal : Measure::Scale;
    column.cell = std::move(cell);
    columns.push_back(std::move(column));
    return columns.back();
}

// Where the report came from, who answered and when.
void addRunColumns(std::vector<Column>& columns, const ColumnOptions& options)
{
    using ReportFormat::Field;
    const bool read = options.datesRead;
    const QString asPrinted = QStringLiteral(", как напечатано в отчёте");
    add(columns, "source_file", ColumnType::Text,
        QStringLiteral("Файл отчёта: путь, как он найден в указанной папке"),
        [](const CollectedReport& r) { return Cell::of(r.sourceFile); });
    add(columns, "date", read ? ColumnType::Date : ColumnType::Text,
        QStringLiteral("Дата теста") + (read ? QString() : asPrinted),
        [](const CollectedReport& r) {
            return r.run.date.isValid() ? Cell::of(r.run.date) : Cell::textOrMissing(r.dateText);
        });
    add(columns, "code", ColumnType::Text,
        QStringLiteral("Код респондента (он же имя файла отчёта)"),
        [](const CollectedReport& r) { return Cell::of(r.run.code); });
    if (!options.dropNames) {
        add(columns, "name", ColumnType::Text,
            QStringLiteral("Фамилия и инициалы респондента, как набраны"),
            [](const CollectedReport& r) { return Cell::of(r.run.name); });
    }
    add(columns, "start_time", read ? ColumnType::Time : ColumnType::Text,
        captionOf(Field::StartTime) + (read ? QString() : asPrinted), [](const CollectedReport& r) {
            return r.run.startTime.isValid() ? Cell::of(r.run.startTime)
                                             : Cell::textOrMissing(r.startText);
        });
    add(columns, "end_time", read ? ColumnType::Time : ColumnType::Text,
        captionOf(Field::EndTime) + (read ? QString() : asPrinted), [](const CollectedReport& r) {
            return r.run.endTime.isValid() ? Cell::of(r.run.endTime)
                                           : Cell::textOrMissing(r.endText);
        });
    add(columns, "duration_s", ColumnType::Number,
        captionOf(Field::Duration) + QStringLiteral(", секунды"), [](const CollectedReport& r) {
            return Cell::of(static_cast<double>(r.run.durationMs) / 1000.0, 2);
        });
}

// The personal data in the order of the report's lines, each under the line's caption; a
// chosen item's code beside it.
void addPersonalColumns(std::vector<Column>& columns, const ColumnOptions& options)
{
    using ReportFormat::Field;
    const QString placeholder = QString::fromUtf8(FieldPlaceholder);
    for (const ReportFormat::Line& line : ReportFormat::lines()) {
        const auto index = static_cast<std::size_t>(line.index);
        const QString what = caption(line.prefix);
        if (line.field == Field::Text) {
            QString meaning = what + QStringLiteral(": текст, как набран; ");
            meaning += options.keepPlaceholder
                           ? QStringLiteral("«%1», если поле не тронуто").arg(placeholder)
                           : QStringLiteral("пусто, если поле не тронуто (в отчёте «%1»)")
                                 .arg(placeholder);
            const auto field = PersonalTexts[index];
            const bool keep = options.keepPlaceholder;
            add(columns, TextColumns[index], ColumnType::Text, meaning,
                [field, keep, placeholder](const CollectedReport& r) {
                    const QString& value = r.run.personal.*field;
                    return !keep && value == placeholder ? Cell::missing()
                                                         : Cell::textOrMissing(value);
                });
            continue;
        }
        if (line.field != Field::Choice)
            continue;
        const PersonalChoice& choice = PersonalChoices[index];
        add(columns, ChoiceColumns[index], ColumnType::Text,
            what + QStringLiteral(": выбранный пункт, как в отчёте; пусто, если не выбран"),
            [&choice, index](const CollectedReport& r) {
                // As the report wrote it.
                return Cell::textOrMissing(
                    text(FileTokens::choiceItem(index, r.run.personal.*choice.value)));
            });
        // Codes count from 1 in the order the items are shown.
        Column& code =
            add(columns, "", ColumnType::Integer,
                what + QStringLiteral(": код выбранного пункта; пусто, если не выбран"),
                [&choice](const CollectedReport& r) {
                    const int chosen = r.run.personal.*choice.value;
                    return choice.item(chosen) ? Cell::of(chosen + 1, 0) : Cell::missing();
                });
        code.name = QString::fromLatin1(ChoiceColumns[index]) + QStringLiteral("_code");
        // The sexes have no order; the ages, the levels of education and the periods do.
        code.measure = index == 0 ? Measure::Nominal : Measure::Ordinal;
        for (std::size_t k = 0; k < choice.items.size(); ++k)
            code.values.push_back({static_cast<int>(k) + 1, text(choice.items[k])});
    }
}

void addScoreColumns(std::vector<Column>& columns)
{
    for (int k = 0; k < Resource::ScaleCount; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        Column& score =
            add(columns, "", ColumnType::Number,
                QStringLiteral("Балл шкалы %1 «%2» (от 1 до %3), как напечатан в отчёте")
                    .arg(k + 1)
                    .arg(Scales::name(k))
                    .arg(Scales::maximum(k)),
                [slot](const CollectedReport& r) {
                    // An interrupted run's scale not answered through has none.
                    const double score = r.run.scores[slot];
                    return std::isnan(score) ? Cell::missing() : Cell::of(score, 2);
                });
        score.name = scoreColumnName(k);
        score.scale = k + 1;
    }
}

void addAnswerColumns(std::vector<Column>& columns)
{
    for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
        const Resource::Part& part = *Resource::partOfStep(step);
        const int scale = Resource::scaleOfStep(step);
        const auto slot = static_cast<std::size_t>(step);
        const int partNumber = Resource::partNumber(part);
        QString meaning =
            QStringLiteral("Ответ, часть %1, балл от 1 до %2").arg(partNumber).arg(part.points);
        meaning +=
            scale >= 0
                ? QStringLiteral("; входит в шкалу %1 «%2»").arg(scale + 1).arg(Scales::name(scale))
                : QStringLiteral("; пример, не входит ни в одну шкалу");
        Column& answer =
            add(columns, "", ColumnType::Integer, meaning, [slot](const CollectedReport& r) {
                // 0: an interrupted run's item not answered.
                const qint32 point = r.run.answers[slot];
                return point > 0 ? Cell::of(point, 0) : Cell::missing();
            });
        answer.name = QStringLiteral("q%1").arg(step, 2, 10, QLatin1Char('0'));
        answer.measure = Measure::Ordinal;
        answer.part = partNumber;
        answer.scale = scale + 1;
        answer.item = itemText(step);
        answer.values = pointCaptions(step, part);
    }
}

void addFlagsColumn(std::vector<Column>& columns)
{
    add(columns, "flags", ColumnType::Text,
        QStringLiteral("Пометки об отчёте через «; »: баллы, которых не дают ответы, код, "
                       "который есть и в других отчётах, файл времён ответов, который не "
                       "взят, или прохождение, которое есть и в другом отчёте; пусто, если "
                       "пометок нет"),
        [](const CollectedReport& r) {
            QStringList flags;
            for (const ReportFlag& flag : r.flags) {
                flags << (flag.line > 0
                              ? QStringLiteral("строка %1: %2").arg(flag.line).arg(flag.message)
                              : flag.message);
            }
            return Cell::textOrMissing(flags.join(QStringLiteral("; ")));
        });
}

// What came with the run's journal.
void addJournalColumns(std::vector<Column>& columns)
{
    Column& interrupted =
        add(columns, "interrupted", ColumnType::Integer,
            QStringLiteral("Прохождение прервано (1: отчёт восстановлен станцией по журналу, "
                           "пропущенные ответы и баллы недоступных шкал пусты, время окончания "
                           "и длительность - по последней записи журнала) или закончено (0)"),
            [](const CollectedReport& r) { return Cell::of(r.interrupted() ? 1 : 0, 0); });
    interrupted.values = {{0, QStringLiteral("закончено")}, {1, QStringLiteral("прервано")}};
    interrupted.measure = Measure::Nominal;
    add(columns, "stopped_at", ColumnType::Text,
        QStringLiteral("Где прохождение прервано, как сказано в отчёте; пусто, если оно "
                       "закончено"),
        [](const CollectedReport& r) { return Cell::textOrMissing(r.run.interruption); });
}

// Each item's response times, from the times file beside the report.
void addTimesColumns(std::vector<Column>& columns)
{
    for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
        for (std::size_t c = TimesFile::FirstItemColumn; c <= TimesFile::LastItemColumn; ++c) {
            const TimesFile::Column& times = TimesFile::Columns[c];
            Column& column =
                add(columns, "", times.decimals > 0 ? ColumnType::Number : ColumnType::Integer,
                    QStringLiteral("Вопрос %1: %2; пусто без файла времён ответов рядом с отчётом")
                        .arg(step)
                        .arg(QString::fromUtf8(times.meaning)),
                    [step, c, decimals = times.decimals](const CollectedReport& r) {
                        const std::optional<double> value =
                            r.times
                                ? TimesFile::itemCell((*r.times)[static_cast<std::size_t>(step)], c)
                                : std::nullopt;
                        return value ? Cell::of(*value, decimals) : Cell::missing();
                    });
            column.name = QStringLiteral("q%1_%2")
                              .arg(step, 2, 10, QLatin1Char('0'))
                              .arg(QLatin1String(times.name));
        }
    }
}

// Which run and station the row is, after the times: the keys the long table joins on.
void addRunKeyColumns(std::vector<Column>& columns)
{
    add(columns, "run_id", ColumnType::Text,
        QStringLiteral("Идентификатор прохождения: из журнала или файла времён ответов рядом с "
                       "отчётом, а без них - UUID по содержимому отчёта; по нему длинная таблица "
                       "(--long) соединяется с этой"),
        [](const CollectedReport& r) { return Cell::textOrMissing(r.runId); });
    add(columns, "station", ColumnType::Text,
        QStringLiteral("Станция: папка, указанная при запуске, в которой найден отчёт; пусто для "
                       "отчёта, указанного файлом"),
        [](const CollectedReport& r) { return Cell::textOrMissing(r.station); });
}

} // namespace

QString columnTypeName(ColumnType type)
{
    // There is no default case, so a compiler that checks switches over enums can point out a type
    // added without a name.
    switch (type) {
    case ColumnType::Text:
        return QStringLiteral("text");
    case ColumnType::Number:
        return QStringLiteral("number");
    case ColumnType::Integer:
        return QStringLiteral("integer");
    case ColumnType::Date:
        return QStringLiteral("date");
    case ColumnType::Time:
        return QStringLiteral("time");
    }
    return QString();
}

QString scoreColumnName(int scale)
{
    return QString::fromLatin1(Resource::Scales[static_cast<std::size_t>(scale)].column);
}

std::vector<Column> tableColumns(const ColumnOptions& options)
{
    std::vector<Column> columns;
    addRunColumns(columns, options);
    addPersonalColumns(columns, options);
    addScoreColumns(columns);
    addAnswerColumns(columns);
    addFlagsColumn(columns);
    // After the columns the table has always had.
    if (!options.plain) {
        addJournalColumns(columns);
        addTimesColumns(columns);
        addRunKeyColumns(columns);
    }
    return columns;
}
