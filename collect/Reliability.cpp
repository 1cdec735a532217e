#include "Reliability.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Reliability {

namespace {

constexpr double Unknown = std::numeric_limits<double>::quiet_NaN();

double variance(const std::vector<double>& values)
{
    const auto n = static_cast<double>(values.size());
    if (values.size() < 2)
        return Unknown;
    double mean = 0;
    for (const double v : values)
        mean += v / n;
    double squares = 0;
    for (const double v : values)
        squares += (v - mean) * (v - mean);
    return squares / (n - 1);
}

double correlation(const std::vector<double>& x, const std::vector<double>& y)
{
    const auto n = static_cast<double>(x.size());
    if (x.size() < 2)
        return Unknown;
    double mx = 0;
    double my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        mx += x[i] / n;
        my += y[i] / n;
    }
    double sxy = 0;
    double sxx = 0;
    double syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : Unknown;
}

std::vector<double> column(const Cases& cases, std::size_t item)
{
    std::vector<double> values;
    values.reserve(cases.size());
    for (const std::vector<double>& answers : cases)
        values.push_back(answers[item]);
    return values;
}

Cases without(const Cases& cases, std::size_t item)
{
    Cases rest = cases;
    for (std::vector<double>& answers : rest)
        answers.erase(answers.begin() + static_cast<std::ptrdiff_t>(item));
    return rest;
}

} // namespace

double cronbachAlpha(const Cases& cases)
{
    const std::size_t k = cases.empty() ? 0 : cases.front().size();
    if (cases.size() < 2 || k < 2)
        return Unknown;
    double itemVariances = 0;
    std::vector<double> totals(cases.size(), 0.0);
    for (std::size_t j = 0; j < k; ++j) {
        const std::vector<double> item = column(cases, j);
        itemVariances += variance(item);
        for (std::size_t i = 0; i < cases.size(); ++i)
            totals[i] += item[i];
    }
    const double total = variance(totals);
    if (!(total > 0))
        return Unknown;
    const auto items = static_cast<double>(k);
    return items / (items - 1) * (1 - itemVariances / total);
}

Result analyse(const Cases& cases)
{
    Result result{cronbachAlpha(cases), {}};
    const std::size_t k = cases.empty() ? 0 : cases.front().size();
    for (std::size_t j = 0; j < k; ++j) {
        std::vector<double> rest(cases.size(), 0.0);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            for (std::size_t other = 0; other < k; ++other)
                rest[i] += other == j ? 0.0 : cases[i][other];
        }
        const double r = k > 1 ? correlation(column(cases, j), rest) : Unknown;
        result.items.push_back({r, cronbachAlpha(without(cases, j))});
    }
    return result;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return Unknown;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace Reliability
