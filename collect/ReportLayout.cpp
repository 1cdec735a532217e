/*
 * Turns the report's fixed texts from UTF-8 into QStrings once at start-up, and works out each
 * scale's top score and bare name from the data in Resource.
 */
#include "ReportLayout.h"

#include "ReportTexts.h"
#include "Resource.h"

#include <QRegularExpression>
#include <algorithm>

namespace ReportLayout {

// Built during static initialisation, so another source file's namespace-scope initialiser must
// not use these: the order between files is not fixed.
const QString StartPrefix = QString::fromUtf8(ReportTexts::StartPrefix);
const QString EndPrefix = QString::fromUtf8(ReportTexts::EndPrefix);
const QString DurationPrefix = QString::fromUtf8(ReportTexts::DurationPrefix);
const QString DurationSuffix = QString::fromUtf8(ReportTexts::DurationSuffix);
const QString SexPrefix = QString::fromUtf8(ReportTexts::SexPrefix);
const QString AgePrefix = QString::fromUtf8(ReportTexts::AgePrefix);
const QString EducationPrefix = QString::fromUtf8(ReportTexts::EducationPrefix);
const QString BusinessEducationPrefix = QString::fromUtf8(ReportTexts::BusinessEducationPrefix);
const QString DegreePrefix = QString::fromUtf8(ReportTexts::DegreePrefix);
const QString PositionPrefix = QString::fromUtf8(ReportTexts::PositionPrefix);
const QString StandingPrefix = QString::fromUtf8(ReportTexts::StandingPrefix);
const QString StandingInPositionPrefix = QString::fromUtf8(ReportTexts::StandingInPositionPrefix);
const QString Title = QString::fromUtf8(ReportTexts::Title);
const QString AnswersHeading = QString::fromUtf8(ReportTexts::AnswersHeading);

int scaleMaximum(int scale)
{
    // The largest points of a single step of the scale, not their sum; 0 if no step belongs to it.
    int top = 0;
    for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
        if (Resource::scaleOfStep(step) == scale)
            top = std::max(top, Resource::pointsOfStep(step));
    }
    return top;
}

QString scaleName(int scale)
{
    // Compiled once, on the first call. It cuts only a range that ends the label: "X (min 1)"
    // becomes "X".
    static const QRegularExpression range(QStringLiteral("\\s*\\(min.*\\)$"));
    QString label = QString::fromUtf8(Resource::ScaleLabels[static_cast<std::size_t>(scale)]);
    return label.remove(range).trimmed();
}

} // namespace ReportLayout
