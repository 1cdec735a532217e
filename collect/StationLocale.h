#pragma once

#include "CollectedReport.h"
#include "RegionalFormats.h"

#include <QString>
#include <optional>
#include <vector>

// --locale auto: the regional settings one station's reports were written in, told from the
// date and times they print. Each candidate reads them in its short date and long time (as the
// station would print them, exactly, in Qt's form or Windows'); the one that reads every report
// is chosen. Where several read them all alike (Russian and Ukrainian, 03.01.2027), the first
// is named; where two read them to different dates, or none reads them all, there is no choice.
namespace StationLocale {

struct Candidate
{
    QString name; // "en_US"
    RegionalFormats formats;
};

// The regional settings of the stations this is used at.
const std::vector<Candidate>& candidates();

struct Choice
{
    std::optional<RegionalFormats> formats; // none: no choice, see `problem`
    QString name;
    QString problem; // in Russian, for the message
};

// Over reports read without regional formats (the texts as printed).
Choice choose(const std::vector<CollectedReport>& reports,
              const std::vector<Candidate>& among = candidates());

} // namespace StationLocale
