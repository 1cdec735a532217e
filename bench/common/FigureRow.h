#pragma once

#include <optional>
#include <string>

// One line of the bench table, printed for scripts/run-bench.sh to lay out:
//   FIGURE <tab> name <tab> unit <tab> station <tab> floor <tab> max ratio <tab> max station
// Missing values are "-". The ratio is station / floor; a figure meets its mark when neither
// limit is passed.
struct FigureRow
{
    std::string name;
    std::string unit;
    double station = 0;
    std::optional<double> floor;
    std::optional<double> maxRatio;
    std::optional<double> maxStation;

    void print() const;
};
