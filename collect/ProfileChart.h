#pragma once

#include "CollectedReport.h"
#include "ScaleSummary.h"

#include <QByteArray>
#include <vector>

// One SVG picture of the seven scale profiles. Every scale stands on one common scale, the
// share of its range from 0 % (a score of 1) to 100 % (its top score), so that heights compare
// across scales; each axis is marked in its own points (1-7, 1-5, 1-3). Each report's profile is
// a faint line (<path class="respondent">), the group mean a bold line over them with a band of
// one standard deviation either side and each mean written beside its point. A single report
// is drawn as that bold line, with its own scores. `note` is a line at the foot (which reports
// were used).
QByteArray profileChartSvg(const std::vector<CollectedReport>& reports, const ScaleSummary& summary,
                           const QString& note = {});
