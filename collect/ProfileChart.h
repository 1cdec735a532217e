#pragma once

#include "CollectedReport.h"
#include "ScaleSummary.h"

#include <QByteArray>
#include <vector>

// One SVG picture of the seven scale profiles: each report's profile as a faint line, the group
// mean with a band of one standard deviation either side over them. Each scale is an axis of
// its own range (1-7, 1-5, 1-3). Respondents' lines are <path class="respondent">.
QByteArray profileChartSvg(const std::vector<CollectedReport>& reports,
                           const ScaleSummary& summary);
