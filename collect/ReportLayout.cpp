#include "ReportLayout.h"

#include "AnswerScale.h"
#include "FormTexts.h"
#include "Resource.h"

#include <QRegularExpression>
#include <algorithm>

namespace ReportLayout {

const QString StartPrefix = QStringLiteral("Время начала теста : ");
const QString EndPrefix = QStringLiteral("Время окончания теста : ");
const QString DurationPrefix = QStringLiteral("Время выполнения теста : ");
const QString DurationSuffix = QStringLiteral(" сек");
const QString SexPrefix = QStringLiteral(" Пол - ");
const QString AgePrefix = QStringLiteral(" Возраст - ");
const QString EducationPrefix = QStringLiteral(" Образование - ");
const QString BusinessEducationPrefix = QStringLiteral("Наличие образования в области бизнеса - ");
const QString DegreePrefix = QStringLiteral("               Наличие ученой степени - ");
const QString PositionPrefix = QStringLiteral("        Название занимаемой должности - ");
const QString StandingPrefix = QStringLiteral(" Стаж работы на данном предприятии - ");
const QString StandingInPositionPrefix = QStringLiteral(" Время работы в данной должности - ");
const QString Title =
    QStringLiteral("Исследование влияния содержания работы на мотивирование человека");
const QString AnswersHeading = QStringLiteral("Ответы на вопросы");

int pointsOfStep(int step)
{
    if (step < Resource::Part3FirstStep)
        return AnswerScale::MaxPoints;
    if (step < Resource::Part4FirstStep)
        return Resource::PreferenceLabels.last;
    return static_cast<int>(std::tuple_size_v<decltype(Options3::option)>);
}

int scaleMaximum(int scale)
{
    int top = 0;
    for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
        if (Resource::scaleOfStep(step) == scale)
            top = std::max(top, pointsOfStep(step));
    }
    return top;
}

QString scaleName(int scale)
{
    static const QRegularExpression range(QStringLiteral("\\s*\\(min.*\\)$"));
    QString label = QString::fromUtf8(Resource::ScaleLabels[static_cast<std::size_t>(scale)]);
    return label.remove(range).trimmed();
}

namespace {

template <std::size_t N> QString itemOf(const std::array<const char*, N>& items, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < N
               ? QString::fromUtf8(items[static_cast<std::size_t>(index)])
               : QString();
}

} // namespace

QString sexItem(int index)
{
    return itemOf(FormTexts::SexItems, index);
}

QString ageItem(int index)
{
    return itemOf(FormTexts::AgeItems, index);
}

QString educationItem(int index)
{
    return itemOf(FormTexts::EducationItems, index);
}

QString standingItem(int index)
{
    return itemOf(FormTexts::StandingItems, index);
}

} // namespace ReportLayout
