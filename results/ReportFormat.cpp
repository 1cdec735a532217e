#include "ReportFormat.h"

#include "FileTokens.h"
#include "PersonalData.h"
#include "RegionalFormats.h"
#include "Resource.h"

#include <cmath>

namespace ReportFormat {

namespace {

const char* const ChoicePrefixes[] = {
    " Пол - ",
    " Возраст - ",
    " Образование - ",
    " Стаж работы на данном предприятии - ",
    " Время работы в данной должности - ",
};
// Padded on the left to end in one column.
const char* const TextPrefixes[] = {
    "Наличие образования в области бизнеса - ",
    "               Наличие ученой степени - ",
    "        Название занимаемой должности - ",
};
// Only the counts are checked. The order must match as well, because one index picks both the
// prefix and the personal field.
static_assert(std::size(ChoicePrefixes) == PersonalChoices.size());
static_assert(std::size(TextPrefixes) == PersonalTexts.size());

// Digits before the separator that a number may have when read: a longer one is no report's.
constexpr int MaxWholeDigits = 9;

// Between a score and its scale's label.
const char* const ScoreSeparator = "  ";

std::vector<Line> layout()
{
    const auto u = [](const char* utf8) { return QString::fromUtf8(utf8); };
    std::vector<Line> out;
    const auto add = [&out](Section section, Field field, QString prefix = QString(), int index = 0,
                            QString suffix = QString(), Number number = {0, 0}) {
        out.push_back(
            Line{section, field, index, std::move(prefix), std::move(suffix), number, {}});
    };
    const auto empty = [&add] { add(Section::Body, Field::Fixed); };
    const auto choice = [&](int k) {
        add(Section::Body, Field::Choice, u(ChoicePrefixes[k]), k);
        for (const char* item : FileTokens::ChoiceItems[static_cast<std::size_t>(k)])
            out.back().items << u(item);
        // Stays when the choice's line is left out.
        empty();
    };

    add(Section::Header, Field::Date);
    add(Section::Header, Field::Code);
    add(Section::Header, Field::Name);
    add(Section::Header, Field::StartTime, u("Время начала теста : "));
    add(Section::Times, Field::EndTime, u("Время окончания теста : "));
    add(Section::Times, Field::Duration, u("Время выполнения теста : "), 0, u(" сек"),
        DurationNumber);
    empty();
    choice(0);
    choice(1);
    choice(2);
    for (int k = 0; k < static_cast<int>(PersonalTexts.size()); ++k)
        add(Section::Body, Field::Text, u(TextPrefixes[k]), k);
    empty();
    choice(3);
    choice(4);
    add(Section::Body, Field::Fixed,
        u("Исследование влияния содержания работы на мотивирование человека"));
    empty();
    for (int k = 0; k < Resource::ScaleCount; ++k) {
        add(Section::Body, Field::Score, QString(), k,
            u(ScoreSeparator) + u(Resource::ScaleLabels[static_cast<std::size_t>(k)]), ScoreNumber);
    }
    empty();
    add(Section::Body, Field::Fixed, u("Ответы на вопросы"));
    for (int step = 1; step <= Resource::LastQuestionStep; ++step)
        add(Section::Body, Field::Answer, QString(), step, QString(), AnswerNumber);
    add(Section::Interrupted, Field::Interruption, u("Прохождение прервано: "));
    return out;
}

bool isAsciiDigit(QChar c)
{
    // QChar::isDigit would also accept digits of other scripts, for which digit() would give wrong
    // values.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int digit(QChar c)
{
    return c.unicode() - '0';
}

} // namespace

QString Number::format(double value, const RegionalFormats& formats) const
{
    // Blanks keep the labels after missing scores in their column. read() refuses such a field,
    // since it holds no digit.
    if (std::isnan(value))
        return QString(width, QLatin1Char(' '));
    return formats.formatFixed(value, width, precision);
}

// With width 5 and precision 2, a blank followed by 3.50 has its digits start at 1 and a number
// size of 4, so the padding fits, and units grows from 3 to 35 to 350. The outputs may already be
// changed when the result is false, so use them only after true.
bool Number::read(QStringView field, QChar& separator, qint64& units) const
{
    qsizetype i = 0;
    while (i < field.size() && field[i] == QLatin1Char(' '))
        ++i;
    const qsizetype digitsStart = i;
    units = 0;
    // The cap keeps units far from overflow. A tenth digit stays unread and then fails the size
    // check or the separator check below.
    while (i < field.size() && isAsciiDigit(field[i]) && i - digitsStart < MaxWholeDigits)
        units = units * 10 + digit(field[i++]);
    const qsizetype digits = i - digitsStart;
    const qsizetype numberSize = field.size() - digitsStart;
    // A number as wide as the field or wider may have no blanks before it: in width 5, a blank
    // before 12.50 is refused.
    const bool padded = digitsStart == std::max<qsizetype>(0, width - numberSize);
    // Counts the separator too: precision 2 expects 3 more characters, precision 0 none.
    const qsizetype decimals = precision > 0 ? precision + 1 : 0;
    // The size test also makes the later field[i + k] reads stay in range. A single 0 before the
    // separator passes, while 05.00 does not; a minus sign fails for want of a digit.
    if (digits < 1 || field.size() - i != decimals || !padded ||
        (digits > 1 && field[digitsStart] == QLatin1Char('0')))
        return false;
    separator = decimals > 0 ? field[i] : QChar();
    if (decimals > 0 && separator != QLatin1Char(',') && separator != QLatin1Char('.'))
        return false;
    for (qsizetype k = 1; k < decimals; ++k) {
        if (!isAsciiDigit(field[i + k]))
            return false;
        units = units * 10 + digit(field[i + k]);
    }
    return true;
}

qint64 Number::unitsPerOne() const
{
    qint64 units = 1;
    for (int k = 0; k < precision; ++k)
        units *= 10;
    return units;
}

const std::vector<Line>& lines()
{
    // Built on the first call and unchanged afterwards, so references to its entries stay valid
    // while the program runs.
    static const std::vector<Line> all = layout();
    return all;
}

} // namespace ReportFormat
