#include "ReportParser.h"

#include "CommandLine.h"
#include "ReportFormat.h"
#include "ReportLines.h"
#include "ResultFiles.h"
#include "ScaleScores.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <limits>

using ReportFormat::Field;
using ReportFormat::Line;

namespace {

constexpr qsizetype ShownLength = 60;

// A line of exactly 60 characters is quoted whole; one of 61 gives its first 60 and an ellipsis,
// so a message stays short whatever the file holds.
QString shown(QStringView line)
{
    if (line.size() <= ShownLength)
        return QStringLiteral("«%1»").arg(line);
    return QStringLiteral("«%1…»").arg(line.left(ShownLength));
}

using CommandLine::quoted;

// A score as a message shows it: blanks (none) as "пусто".
QString shownScore(QStringView field)
{
    const QStringView value = field.trimmed();
    return value.isEmpty() ? QStringLiteral("пусто") : value.toString();
}

// "2 знаками после запятой в 7 позициях"
QString numberShape(ReportFormat::Number number)
{
    return QStringLiteral("%1 знаками после запятой в %2 позициях")
        .arg(number.precision)
        .arg(number.width);
}

// Walks the lines of one report along ReportFormat::lines(); the first departure from the
// format stops it.
class LineReader
{
public:
    // The lines, the file name and the formats are kept as references, so the arguments must
    // outlive the reader.
    LineReader(const std::vector<QStringView>& lines, const QString& file,
               const std::optional<RegionalFormats>& formats, bool interrupted)
        : m_lines(lines), m_file(file), m_formats(formats), m_interrupted(interrupted)
    {
    }

    // Meant for one call per reader: the cursor, the separator and the score positions are not
    // reset.
    bool read(CollectedReport& r);
    const ReportError& error() const { return m_error; }

private:
    bool atEnd() const { return m_next >= static_cast<int>(m_lines.size()); }
    // Messages count lines from 1, the cursor from 0.
    int lineNo() const { return m_next + 1; }
    // Needs !atEnd(): the index is not checked here, so callers test that first.
    QStringView current() const { return m_lines[static_cast<std::size_t>(m_next)]; }

    // Records the error at the cursor's line and returns false, so that callers can return its
    // result directly. It must run before m_next moves past the bad line; a caller that has
    // already moved on steps back first. With the cursor past the last line the message says that
    // the file ended, and current() is not touched.
    bool fail(const QString& expected)
    {
        m_error = ReportError{m_file, lineNo(),
                              QStringLiteral("ожидалось: ") + expected +
                                  (atEnd() ? QStringLiteral("; файл кончился")
                                           : QStringLiteral("; найдено: ") + shown(current()))};
        return false;
    }

    bool take(const Line& line, CollectedReport& r);

    // The whole line must match, blanks included. An empty text stands for an empty line, which
    // the message names in words instead of showing empty quotes.
    bool expectLine(const QString& text)
    {
        if (atEnd() || current() != text)
            return fail(text.isEmpty() ? QStringLiteral("пустая строка") : quoted(text));
        ++m_next;
        return true;
    }

    // The free text after a fixed label.
    bool takeText(const QString& prefix, QString& rest)
    {
        if (atEnd() || !current().startsWith(prefix))
            return fail(quoted(prefix) + QStringLiteral(" и текст"));
        // The rest may be empty: a label with nothing after it is accepted here, and the
        // Interruption case tests for that itself.
        rest = current().sliced(prefix.size()).toString();
        ++m_next;
        return true;
    }

    bool takeChoice(const Line& line, PersonalData& personal);
    bool takeDuration(const Line& line, RunRecord& run);
    bool takeScore(const Line& line, RunRecord& run);
    bool takeInterruption(const Line& line, RunRecord& run);
    bool takeAnswer(const Line& line, RunRecord& run);
    bool takeNonEmpty(QString& line, const QString& expected);
    bool takeDate(CollectedReport& r);
    bool takeTime(const QString& prefix, QString& text, QTime& time);
    // The number between the line's prefix and suffix, in units of its last decimal; `refusal`
    // gives what was expected. Messages are made only for a line refused: a report has dozens
    // of numbers, a table thousands of reports.
    template <typename Refusal>
    bool takeNumber(const Line& line, const Refusal& refusal, QStringView& field, qint64& units);
    bool checkSeparator(QChar separator);
    // The line is its prefix, blanks the number's width and its suffix.
    bool isBlankNumber(const Line& line) const
    {
        return !atEnd() &&
               current().size() == line.prefix.size() + line.number.width + line.suffix.size() &&
               current().startsWith(line.prefix) && current().endsWith(line.suffix) &&
               current().sliced(line.prefix.size(), line.number.width).trimmed().isEmpty();
    }

    const std::vector<QStringView>& m_lines;
    const QString& m_file;
    const std::optional<RegionalFormats>& m_formats;
    const bool m_interrupted; // the report of an interrupted run
    // Index of the line to read next; equal to the number of lines once the file is used up.
    int m_next = 0;
    // Decimal separator of the first number that has one, null until then. Later numbers must use
    // the same one, and read() prints the computed scores with it.
    QChar m_separator;
    ReportError m_error;
    // Where the scores stand, to flag those the answers do not give.
    std::array<QStringView, Resource::ScaleCount> m_scoreFields;
    // Line numbers from 1, as the flags show them.
    std::array<int, Resource::ScaleCount> m_scoreLines{};
};

bool LineReader::takeNonEmpty(QString& line, const QString& expected)
{
    // Only the length is tested, so a line of blanks passes.
    if (atEnd() || current().isEmpty())
        return fail(expected);
    line = current().toString();
    ++m_next;
    return true;
}

bool LineReader::takeDate(CollectedReport& r)
{
    const auto refuse = [&] {
        return fail(m_formats ? QStringLiteral("дата теста в формате ") +
                                    quoted(m_formats->shortDateFormat)
                              : QStringLiteral("дата теста"));
    };
    if (atEnd())
        return refuse();
    const QString text = current().toString();
    if (m_formats) {
        const QDate date = readPrintedDate(*m_formats, text);
        if (!date.isValid())
            return refuse();
        r.run.date = date;
    } else if (!std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); })) {
        return refuse();
    }
    r.dateText = text;
    ++m_next;
    return true;
}

bool LineReader::takeTime(const QString& prefix, QString& text, QTime& time)
{
    const auto refuse = [&] {
        return fail(quoted(prefix) + (m_formats ? QStringLiteral(" и время в формате ") +
                                                      quoted(m_formats->longTimeFormat)
                                                : QStringLiteral(" и время")));
    };
    if (atEnd() || !current().startsWith(prefix))
        return refuse();
    const QString rest = current().sliced(prefix.size()).toString();
    if (m_formats) {
        time = readPrintedTime(*m_formats, rest);
        if (!time.isValid())
            return refuse();
    } else if (!std::any_of(rest.cbegin(), rest.cend(), [](QChar c) { return c.isDigit(); })) {
        return refuse();
    }
    text = rest;
    ++m_next;
    return true;
}

bool LineReader::checkSeparator(QChar separator)
{
    if (separator.isNull())
        return true;
    if (m_separator.isNull())
        m_separator = separator;
    if (separator == m_separator)
        return true;
    return fail(QStringLiteral("десятичный разделитель %1, как в строке с временем выполнения")
                    .arg(quoted(QString(m_separator))));
}

template <typename Refusal>
bool LineReader::takeNumber(const Line& line, const Refusal& refusal, QStringView& field,
                            qint64& units)
{
    const qsizetype around = line.prefix.size() + line.suffix.size();
    // The size test keeps the prefix and the suffix from overlapping and the slice below from
    // getting a negative length: a prefix of 4 and a suffix of 3 need at least 7 characters.
    if (atEnd() || current().size() < around || !current().startsWith(line.prefix) ||
        !current().endsWith(line.suffix))
        return fail(refusal());
    // The field keeps its padding, which the comparison of scores in read() relies on.
    field = current().sliced(line.prefix.size(), current().size() - around);
    QChar separator;
    if (!line.number.read(field, separator, units))
        return fail(refusal());
    if (!checkSeparator(separator))
        return false;
    ++m_next;
    return true;
}

bool LineReader::takeChoice(const Line& line, PersonalData& personal)
{
    // PersonalChoices leads from the line's index to the member that takes the result: the item's
    // position in line.items from 0, or -1 for none. Setting -1 first covers the return at the
    // empty line.
    int& index = personal.*PersonalChoices[static_cast<std::size_t>(line.index)].value;
    index = -1;
    // No choice made: the line is left out and the empty line after it stays.
    if (!atEnd() && current().isEmpty())
        return true;
    if (!atEnd() && current().startsWith(line.prefix)) {
        // The text after the prefix must equal an item exactly. For anything else indexOf gives
        // -1, and control goes on to the refusal, which lists the items.
        index = static_cast<int>(line.items.indexOf(current().sliced(line.prefix.size())));
        if (index >= 0) {
            ++m_next;
            return true;
        }
    }
    QStringList shownItems;
    for (const QString& item : line.items)
        shownItems << quoted(item);
    return fail(quoted(line.prefix) + QStringLiteral(" и одно из: ") +
                shownItems.join(QStringLiteral(", ")) +
                QStringLiteral(" (или пустая строка, если ничего не выбрано)"));
}

bool LineReader::takeDuration(const Line& line, RunRecord& run)
{
    const auto refusal = [&line] {
        return quoted(line.prefix) +
               QStringLiteral(" и время выполнения в секундах, не меньше нуля, с %1, и ")
                   .arg(numberShape(line.number)) +
               quoted(line.suffix);
    };
    QStringView field;
    qint64 units = 0;
    if (!takeNumber(line, refusal, field, units))
        return false;
    run.durationMs = units * 1000 / line.number.unitsPerOne();
    return true;
}

bool LineReader::takeScore(const Line& line, RunRecord& run)
{
    const auto index = static_cast<std::size_t>(line.index);
    m_scoreLines[index] = lineNo();
    const auto refusal = [this, &line] {
        return QStringLiteral("балл шкалы %1: число с %2%3, пробелы и подпись %4")
            .arg(line.index + 1)
            .arg(numberShape(line.number),
                 m_interrupted ? QStringLiteral(" (или пробелы)") : QString(),
                 quoted(line.suffix.trimmed()));
    };
    // An interrupted run's scale not answered through has blanks for its score.
    if (m_interrupted && isBlankNumber(line)) {
        m_scoreFields[index] = current().sliced(line.prefix.size(), line.number.width);
        run.scores[index] = std::numeric_limits<double>::quiet_NaN();
        ++m_next;
        return true;
    }
    qint64 units = 0;
    if (!takeNumber(line, refusal, m_scoreFields[index], units))
        return false;
    // Both exact, so the quotient is the double nearest the decimal, as a parser would give.
    run.scores[index] = static_cast<double>(units) / static_cast<double>(line.number.unitsPerOne());
    return true;
}

bool LineReader::takeInterruption(const Line& line, RunRecord& run)
{
    if (!takeText(line.prefix, run.interruption))
        return false;
    if (run.interruption.isEmpty()) {
        --m_next;
        return fail(quoted(line.prefix) + QStringLiteral(" и где прохождение прервано"));
    }
    return true;
}

bool LineReader::takeAnswer(const Line& line, RunRecord& run)
{
    const int top = Resource::pointsOfStep(line.index);
    // An interrupted run's item not answered is 0.
    const int lowest = m_interrupted ? 0 : 1;
    const auto refusal = [&line, top, lowest] {
        return QStringLiteral("ответ на вопрос %1: число от %2 до %3 в %4 позициях")
            .arg(line.index)
            .arg(lowest)
            .arg(top)
            .arg(line.number.width);
    };
    QStringView field;
    qint64 units = 0;
    if (!takeNumber(line, refusal, field, units))
        return false;
    if (units < lowest || units > top) {
        --m_next;
        return fail(refusal());
    }
    run.answers[static_cast<std::size_t>(line.index)] = static_cast<qint32>(units);
    return true;
}

bool LineReader::take(const Line& line, CollectedReport& r)
{
    RunRecord& run = r.run;
    switch (line.field) {
    case Field::Date:
        return takeDate(r);
    case Field::Code:
        return takeNonEmpty(run.code, QStringLiteral("код респондента"));
    case Field::Name:
        return takeNonEmpty(run.name, QStringLiteral("фамилия и инициалы респондента"));
    case Field::StartTime:
        return takeTime(line.prefix, r.startText, run.startTime);
    case Field::EndTime:
        return takeTime(line.prefix, r.endText, run.endTime);
    case Field::Duration:
        return takeDuration(line, run);
    case Field::Fixed:
        return expectLine(line.prefix);
    case Field::Choice:
        return takeChoice(line, run.personal);
    case Field::Text:
        return takeText(line.prefix,
                        run.personal.*PersonalTexts[static_cast<std::size_t>(line.index)]);
    case Field::Score:
        return takeScore(line, run);
    case Field::Interruption:
        return takeInterruption(line, run);
    case Field::Answer:
        return takeAnswer(line, run);
    }
    return false;
}

bool LineReader::read(CollectedReport& r)
{
    for (const Line& line : ReportFormat::lines()) {
        // Only the report of an interrupted run has the last section.
        if ((line.section != ReportFormat::Section::Interrupted || m_interrupted) && !take(line, r))
            return false;
    }
    if (!atEnd())
        return fail(m_interrupted ? QStringLiteral("конец файла после строки о том, где "
                                                   "прохождение прервано")
                                  : QStringLiteral("конец файла после ответа на вопрос %1")
                                        .arg(Resource::LastQuestionStep));

    // The printed scores are checked against the station's own scoring, as it prints them.
    RegionalFormats formats;
    formats.decimalSeparator = m_separator;
    r.computedScores =
        m_interrupted ? scoresOfAnsweredScales(r.run.answers) : scaleScoresOf(r.run.answers);
    for (std::size_t k = 0; k < m_scoreFields.size(); ++k) {
        const QStringView printed = m_scoreFields[k];
        const QString computed = ReportFormat::ScoreNumber.format(r.computedScores[k], formats);
        if (computed != printed) {
            r.flags.push_back(ReportFlag{
                m_scoreLines[k],
                QStringLiteral("балл шкалы %1 в файле %2, а по ответам %3: файл повреждён или "
                               "исправлен")
                    .arg(k + 1)
                    .arg(shownScore(printed), shownScore(computed))});
        }
    }
    return true;
}

} // namespace

ReportParser::ReportParser(std::optional<RegionalFormats> formats) : m_formats(std::move(formats))
{
}

ReadResult ReportParser::parse(QByteArrayView bytes, const QString& sourceFile,
                               bool interrupted) const
{
    ReadResult result;
    result.report.sourceFile = sourceFile;
    // The lines are views of this string, so it must stay alive and unchanged while the reader
    // works. The texts stored in the report are copies and do not depend on it.
    QString text;
    std::vector<QStringView> lines;
    if (auto fault = splitReportLines(bytes, sourceFile, text, lines)) {
        result.error = std::move(fault);
        return result;
    }
    LineReader reader(lines, sourceFile, m_formats, interrupted);
    // After an error the report still holds the values read before the bad line, so ok() has to be
    // checked before they are used.
    if (!reader.read(result.report))
        result.error = reader.error();
    return result;
}

QDate readPrintedDate(const RegionalFormats& formats, const QString& text)
{
    const auto readIn = [&](const QString& format) {
        QDate date = formats.locale.toDate(text, format);
        // A two-digit year reads as 19yy; the station has only run in this century.
        if (date.isValid() && !format.contains(QStringLiteral("yyyy")) && date.year() < 2000)
            date = date.addYears(100);
        return date.isValid() && formats.locale.toString(date, format) == text ? date : QDate();
    };
    const QDate date = readIn(formats.shortDateFormat);
    if (date.isValid() || formats.shortDateFormat.contains(QStringLiteral("yyyy")))
        return date;
    // Windows prints the year of a locale's short date in four digits where Qt has two
    // (1/3/2027 in en_US): a station there wrote that form.
    return readIn(
        QString(formats.shortDateFormat).replace(QStringLiteral("yy"), QStringLiteral("yyyy")));
}

QTime readPrintedTime(const RegionalFormats& formats, const QString& text)
{
    const QTime time = formats.locale.toTime(text, formats.longTimeFormat);
    return time.isValid() && formats.formatTime(time) == text ? time : QTime();
}

QString contentRunId(const QByteArray& bytes)
{
    // A namespace of this program's own, so that no other name-based id can meet these.
    static const QUuid Reports(QStringLiteral("{6f1d3c52-8a47-4e0b-9c1e-2b7d5a90c3f4}"));
    return QUuid::createUuidV5(Reports, bytes).toString(QUuid::WithoutBraces);
}

ReadResult readReportFile(const QString& path, const ReportParser& parser)
{
    const auto refused = [&path](const QString& message) {
        ReadResult result;
        result.report.sourceFile = path;
        result.error = ReportError{path, 0, message};
        return result;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return refused(QStringLiteral("не удалось открыть файл: ") +
                       CommandLine::fileProblem(file));
    if (file.size() > ReportParser::MaxReportBytes)
        return refused(QStringLiteral("файл слишком велик для отчёта (%1 байт)").arg(file.size()));
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError)
        return refused(QStringLiteral("не удалось прочитать файл: ") +
                       CommandLine::fileProblem(file));
    file.close();
    ReadResult result = parser.parse(bytes, path,
                                     ResultFiles::kindOf(QFileInfo(path).fileName()) ==
                                         ResultFiles::Kind::InterruptedReport);
    result.report.runId = contentRunId(bytes);
    return result;
}
