#include "ReportParser.h"

#include "Cp1251.h"
#include "ReportLayout.h"
#include "Resource.h"
#include "ScaleScores.h"

#include <QFile>

using namespace ReportLayout;

namespace {

// No report comes near this: the longest possible one is a few hundred kilobytes.
constexpr qint64 MaxReportBytes = 4 * 1024 * 1024;
constexpr qsizetype ShownLength = 60;
constexpr int MaxDurationDigits = 9;

ReportError errorAt(const QString& file, int line, const QString& message)
{
    return ReportError{file, line, message};
}

// The line of the first multi-byte character when the bytes are valid UTF-8 holding at least
// one; 0 otherwise. Russian text in Windows-1251 is never valid UTF-8.
int utf8TextLine(QByteArrayView bytes)
{
    int line = 1;
    int firstLine = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<uchar>(bytes[i]);
        if (b < 0x80) {
            if (b == '\n')
                ++line;
            continue;
        }
        const int extra = b >= 0xC2 && b <= 0xDF   ? 1
                          : b >= 0xE0 && b <= 0xEF ? 2
                          : b >= 0xF0 && b <= 0xF4 ? 3
                                                   : -1;
        if (extra < 0 || i + extra >= size)
            return 0;
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<uchar>(bytes[i + k]) & 0xC0) != 0x80)
                return 0;
        }
        if (firstLine == 0)
            firstLine = line;
        i += extra;
    }
    return firstLine;
}

// Decodes the bytes and cuts them into lines that each end in CR LF, refusing anything the
// station cannot have written: other line ends, control characters, the one byte Windows-1251
// leaves undefined, a last line without its CR LF. One byte is one character, so the lines are
// views of `text` at the bytes' offsets.
std::optional<ReportError> splitLines(QByteArrayView bytes, const QString& file, QString& text,
                                      std::vector<QStringView>& lines)
{
    if (bytes.isEmpty())
        return errorAt(file, 1, QStringLiteral("файл пуст; ожидалась дата теста"));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return errorAt(file, 1,
                       QStringLiteral("метка порядка байтов UTF-8: файл в UTF-8, а отчёт "
                                      "пишется в Windows-1251"));
    if (const int line = utf8TextLine(bytes))
        return errorAt(file, line, QStringLiteral("текст в UTF-8, а отчёт пишется в Windows-1251"));

    text = Cp1251::decode(bytes);
    lines.reserve(72);
    qsizetype start = 0;
    int lineNo = 1;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<uchar>(bytes[i]);
        if (b >= 0x20 && b != 0x7F && b != 0x98)
            continue;
        if (b == '\r' && i + 1 < size && bytes[i + 1] == '\n') {
            lines.push_back(QStringView(text).sliced(start, i - start));
            ++i;
            start = i + 1;
            ++lineNo;
            continue;
        }
        if (b == '\n')
            return errorAt(file, lineNo,
                           QStringLiteral("строка кончается знаком LF без CR; строки отчёта "
                                          "кончаются парой CR LF"));
        if (b == '\r')
            return errorAt(file, lineNo,
                           QStringLiteral("знак CR без LF; строки отчёта кончаются парой CR LF"));
        if (b == 0x98)
            return errorAt(file, lineNo,
                           QStringLiteral("байт 0x98, которому в Windows-1251 нет знака: "
                                          "файл повреждён"));
        return errorAt(file, lineNo,
                       QStringLiteral("управляющий байт 0x%1: файл повреждён")
                           .arg(b, 2, 16, QLatin1Char('0')));
    }
    if (start < size)
        return errorAt(file, lineNo,
                       QStringLiteral("строка не кончается парой CR LF: файл обрезан"));
    return std::nullopt;
}

QString shown(QStringView line)
{
    if (line.size() <= ShownLength)
        return QStringLiteral("«%1»").arg(line);
    return QStringLiteral("«%1…»").arg(line.left(ShownLength));
}

QString quoted(const QString& text)
{
    return QStringLiteral("«") + text + QStringLiteral("»");
}

QStringList itemTexts(std::span<const char* const> items)
{
    QStringList texts;
    for (const char* item : items)
        texts << QString::fromUtf8(item);
    return texts;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A number as the station prints it with "%<width>.2f": right-aligned in `width` columns (or
// wider), no leading zero, either decimal separator, two decimals. Gives the value and the
// separator found.
bool readFixed(QStringView field, int width, QChar& separator, double& value)
{
    qsizetype i = 0;
    while (i < field.size() && field[i] == QLatin1Char(' '))
        ++i;
    const qsizetype digitsStart = i;
    qint64 cents = 0;
    while (i < field.size() && isAsciiDigit(field[i]) && i - digitsStart < MaxDurationDigits)
        cents = cents * 10 + (field[i++].unicode() - '0');
    const qsizetype digits = i - digitsStart;
    const qsizetype numberSize = field.size() - digitsStart;
    const bool padded = digitsStart == std::max<qsizetype>(0, width - numberSize);
    if (digits < 1 || field.size() - i != 3 || !padded ||
        (digits > 1 && field[digitsStart] == QLatin1Char('0')))
        return false;
    separator = field[i];
    if ((separator != QLatin1Char(',') && separator != QLatin1Char('.')) ||
        !isAsciiDigit(field[i + 1]) || !isAsciiDigit(field[i + 2]))
        return false;
    cents = cents * 100 + (field[i + 1].unicode() - '0') * 10 + (field[i + 2].unicode() - '0');
    // Both exact, so the quotient is the double nearest the decimal, as a parser would give.
    value = static_cast<double>(cents) / 100.0;
    return true;
}

// Walks the lines of one report in order; the first departure from the layout stops it.
class LineReader
{
public:
    LineReader(const std::vector<QStringView>& lines, const QString& file,
               const std::optional<RegionalFormats>& formats)
        : m_lines(lines), m_file(file), m_formats(formats)
    {
    }

    bool read(CollectedReport& r);
    const ReportError& error() const { return m_error; }

private:
    bool atEnd() const { return m_next >= static_cast<int>(m_lines.size()); }
    int lineNo() const { return m_next + 1; }
    QStringView current() const { return m_lines[static_cast<std::size_t>(m_next)]; }

    bool fail(const QString& expected)
    {
        m_error = errorAt(m_file, lineNo(),
                          QStringLiteral("ожидалось: ") + expected +
                              (atEnd() ? QStringLiteral("; файл кончился")
                                       : QStringLiteral("; найдено: ") + shown(current())));
        return false;
    }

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
        rest = current().sliced(prefix.size()).toString();
        ++m_next;
        return true;
    }

    bool takeChoice(const QString& prefix, const QStringList& items, int& index);
    bool takeNonEmpty(QString& line, const QString& expected);
    bool takeDate(CollectedReport& r);
    bool takeTime(const QString& prefix, QString& text, QTime& time);
    bool takeDuration(qint64& ms);
    bool takeScore(int scale, QStringView& field, double& value);
    bool takeAnswer(int step, qint32& answer);
    bool checkSeparator(QChar separator);

    const std::vector<QStringView>& m_lines;
    const QString& m_file;
    const std::optional<RegionalFormats>& m_formats;
    int m_next = 0;
    QChar m_separator;
    ReportError m_error;
};

bool LineReader::takeNonEmpty(QString& line, const QString& expected)
{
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
        QDate date = m_formats->locale.toDate(text, m_formats->shortDateFormat);
        // A two-digit year reads as 19yy; the station has only run in this century.
        const QString& format = m_formats->shortDateFormat;
        if (date.isValid() && !format.contains(QStringLiteral("yyyy")) && date.year() < 2000)
            date = date.addYears(100);
        if (!date.isValid() || m_formats->formatDate(date) != text)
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
        time = m_formats->locale.toTime(rest, m_formats->longTimeFormat);
        if (!time.isValid() || m_formats->formatTime(time) != rest)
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
    if (m_separator.isNull())
        m_separator = separator;
    if (separator == m_separator)
        return true;
    return fail(QStringLiteral("десятичный разделитель %1, как в строке с временем выполнения")
                    .arg(quoted(m_separator)));
}

bool LineReader::takeDuration(qint64& ms)
{
    const auto refuse = [&] {
        return fail(quoted(DurationPrefix) +
                    QStringLiteral(" и время выполнения в секундах, не меньше нуля, с двумя "
                                   "знаками после запятой в 7 позициях, и ") +
                    quoted(DurationSuffix));
    };
    if (atEnd() || !current().startsWith(DurationPrefix) || !current().endsWith(DurationSuffix))
        return refuse();
    const QStringView field = current().sliced(
        DurationPrefix.size(), current().size() - DurationPrefix.size() - DurationSuffix.size());
    QChar separator;
    double seconds = 0;
    if (!readFixed(field, 7, separator, seconds))
        return refuse();
    if (!checkSeparator(separator))
        return false;
    ms = qRound64(seconds * 1000.0);
    ++m_next;
    return true;
}

bool LineReader::takeScore(int scale, QStringView& field, double& value)
{
    static const auto labels = [] {
        std::array<QString, Resource::ScaleCount> texts;
        for (std::size_t k = 0; k < texts.size(); ++k)
            texts[k] = QStringLiteral("  ") + QString::fromUtf8(Resource::ScaleLabels[k]);
        return texts;
    }();
    const QString& label = labels[static_cast<std::size_t>(scale)];
    const auto refuse = [&] {
        return fail(QStringLiteral("балл шкалы %1: число с двумя знаками после запятой в 5 "
                                   "позициях, два пробела и подпись %2")
                        .arg(scale + 1)
                        .arg(quoted(label.trimmed())));
    };
    if (atEnd() || !current().endsWith(label))
        return refuse();
    field = current().first(current().size() - label.size());
    QChar separator;
    if (!readFixed(field, 5, separator, value))
        return refuse();
    if (!checkSeparator(separator))
        return false;
    ++m_next;
    return true;
}

bool LineReader::takeAnswer(int step, qint32& answer)
{
    const int top = Resource::pointsOfStep(step);
    const auto refuse = [&] {
        return fail(
            QStringLiteral("ответ на вопрос %1: число от 1 до %2 в 5 позициях").arg(step).arg(top));
    };
    if (atEnd())
        return refuse();
    // "%5d" of a point, which is always one digit.
    const QStringView line = current();
    if (line.size() != 5 || !line.startsWith(u"    ") || !isAsciiDigit(line[4]))
        return refuse();
    const int value = line[4].unicode() - '0';
    if (value < 1 || value > top)
        return refuse();
    answer = value;
    ++m_next;
    return true;
}

bool LineReader::takeChoice(const QString& prefix, const QStringList& items, int& index)
{
    index = -1;
    // No choice made: the line is left out and the empty line after it stays.
    if (!atEnd() && current().isEmpty())
        return true;
    if (!atEnd() && current().startsWith(prefix)) {
        index = static_cast<int>(items.indexOf(current().sliced(prefix.size())));
        if (index >= 0) {
            ++m_next;
            return true;
        }
    }
    QStringList shownItems;
    for (const QString& item : items)
        shownItems << quoted(item);
    return fail(quoted(prefix) + QStringLiteral(" и одно из: ") +
                shownItems.join(QStringLiteral(", ")) +
                QStringLiteral(" (или пустая строка, если ничего не выбрано)"));
}

bool LineReader::read(CollectedReport& r)
{
    static const auto items = [] {
        std::array<QStringList, PersonalChoices.size()> texts;
        for (std::size_t k = 0; k < texts.size(); ++k)
            texts[k] = itemTexts(PersonalChoices[k].items);
        return texts;
    }();
    const QString empty;
    std::array<QStringView, Resource::ScaleCount> scoreFields;
    std::array<int, Resource::ScaleCount> scoreLines{};

    RunRecord& run = r.run;
    PersonalData& p = run.personal;
    const auto choice = [&](const QString& prefix, std::size_t k) {
        return takeChoice(prefix, items[k], p.*PersonalChoices[k].value);
    };
    bool ok = takeDate(r) && takeNonEmpty(run.code, QStringLiteral("код респондента")) &&
              takeNonEmpty(run.name, QStringLiteral("фамилия и инициалы респондента")) &&
              takeTime(StartPrefix, r.startText, run.startTime) &&
              takeTime(EndPrefix, r.endText, run.endTime) && takeDuration(run.durationMs) &&
              expectLine(empty) && choice(SexPrefix, 0) && expectLine(empty) &&
              choice(AgePrefix, 1) && expectLine(empty) && choice(EducationPrefix, 2) &&
              expectLine(empty) && takeText(BusinessEducationPrefix, p.businessEducation) &&
              takeText(DegreePrefix, p.academicDegree) && takeText(PositionPrefix, p.position) &&
              expectLine(empty) && choice(StandingPrefix, 3) && expectLine(empty) &&
              choice(StandingInPositionPrefix, 4) && expectLine(empty) && expectLine(Title) &&
              expectLine(empty);
    for (int k = 0; ok && k < Resource::ScaleCount; ++k) {
        scoreLines[static_cast<std::size_t>(k)] = lineNo();
        ok = takeScore(k, scoreFields[static_cast<std::size_t>(k)],
                       run.scores[static_cast<std::size_t>(k)]);
    }
    ok = ok && expectLine(empty) && expectLine(AnswersHeading);
    for (int step = 1; ok && step <= Resource::LastQuestionStep; ++step)
        ok = takeAnswer(step, run.answers[static_cast<std::size_t>(step)]);
    if (ok && !atEnd())
        ok = fail(QStringLiteral("конец файла после ответа на вопрос %1")
                      .arg(Resource::LastQuestionStep));
    if (!ok)
        return false;

    // The printed scores are checked against the station's own scoring, as it prints them.
    RegionalFormats formats;
    formats.decimalSeparator = m_separator;
    r.computedScores = ComputeScaleScores(run.answers);
    for (std::size_t k = 0; k < scoreFields.size(); ++k) {
        const QStringView printed = scoreFields[k];
        const QString computed = formats.formatFixed(r.computedScores[k], 5, 2);
        if (computed != printed) {
            r.flags.push_back(ReportFlag{
                scoreLines[k],
                QStringLiteral("балл шкалы %1 в файле %2, а по ответам %3: файл повреждён или "
                               "исправлен")
                    .arg(k + 1)
                    .arg(printed.trimmed(), QStringView(computed).trimmed())});
        }
    }
    return true;
}

} // namespace

ReportParser::ReportParser(std::optional<RegionalFormats> formats) : m_formats(std::move(formats))
{
}

ReadResult ReportParser::parse(QByteArrayView bytes, const QString& sourceFile) const
{
    ReadResult result;
    result.report.sourceFile = sourceFile;
    QString text;
    std::vector<QStringView> lines;
    if (auto fault = splitLines(bytes, sourceFile, text, lines)) {
        result.error = std::move(fault);
        return result;
    }
    LineReader reader(lines, sourceFile, m_formats);
    if (!reader.read(result.report))
        result.error = reader.error();
    return result;
}

ReadResult readReportFile(const QString& path, const ReportParser& parser)
{
    const auto refused = [&path](const QString& message) {
        ReadResult result;
        result.report.sourceFile = path;
        result.error = errorAt(path, 0, message);
        return result;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return refused(QStringLiteral("не удалось открыть файл: ") + file.errorString());
    if (file.size() > MaxReportBytes)
        return refused(QStringLiteral("файл слишком велик для отчёта (%1 байт)").arg(file.size()));
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError)
        return refused(QStringLiteral("не удалось прочитать файл: ") + file.errorString());
    file.close();
    return parser.parse(bytes, path);
}
