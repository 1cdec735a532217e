#pragma once

#include <vector>

// Internal consistency of a scale from its items' answers, on complete cases: `cases[i][j]` is
// respondent i's answer to item j, every respondent with every item. Variances are sample ones
// (n - 1). A figure that cannot be computed (below two cases or two items, a variance of 0) is
// NaN.
namespace Reliability {

struct Item
{
    double itemTotalR;     // Pearson's r of the item with the sum of the other items
    double alphaIfDeleted; // the scale's alpha without this item
};

struct Result
{
    double alpha;
    std::vector<Item> items;
};

using Cases = std::vector<std::vector<double>>;

// Cronbach's alpha: k / (k - 1) * (1 - sum of the items' variances / variance of the sum).
double cronbachAlpha(const Cases& cases);
Result analyse(const Cases& cases);

// The middle value (the mean of the two middle ones for an even count); NaN for none.
double median(std::vector<double> values);

} // namespace Reliability
