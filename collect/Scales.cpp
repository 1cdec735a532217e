/*
 * Derives a scale's highest score and display name from the Resource tables; the highest score is
 * the largest point count among the scale's steps.
 */
#include "Scales.h"

#include "Resource.h"

#include <QRegularExpression>
#include <algorithm>

namespace Scales {

int maximum(int scale)
{
    // Stays 0 for a scale without steps.
    int top = 0;
    for (int step = 1; step <= Resource::LastQuestionStep; ++step) {
        if (Resource::scaleOfStep(step) == scale)
            top = std::max(top, Resource::pointsOfStep(step));
    }
    return top;
}

QString name(int scale)
{
    static const QRegularExpression range(QStringLiteral("\\s*\\(min.*\\)$"));
    QString label = QString::fromUtf8(Resource::ScaleLabels[static_cast<std::size_t>(scale)]);
    return label.remove(range).trimmed();
}

} // namespace Scales
