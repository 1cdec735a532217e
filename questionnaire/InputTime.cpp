#include "InputTime.h"

#include <algorithm>

namespace InputTime {

namespace {

constexpr qint64 NsPerMs = 1'000'000;

} // namespace

std::optional<InputSpan> fromMonotonicMs(quint32 stampMs, qint64 handledNs)
{
    if (handledNs < 0)
        return std::nullopt;
    const qint64 handledMs = handledNs / NsPerMs;
    // A stamp after the handling wraps round to a huge age.
    const quint32 age = static_cast<quint32>(handledMs) - stampMs;
    if (age > MaxAgeMs)
        return std::nullopt;
    const qint64 earliest = (handledMs - age) * NsPerMs;
    return InputSpan{earliest, std::min(earliest + NsPerMs, handledNs)};
}

std::optional<InputSpan> fromTickCount(quint32 stampMs, quint32 tickCountNow, qint64 tickMs,
                                       qint64 handledNs)
{
    const quint32 age = tickCountNow - stampMs;
    if (age > MaxAgeMs || tickMs < 1)
        return std::nullopt;
    const qint64 ageMs = age;
    return InputSpan{handledNs - (ageMs + tickMs) * NsPerMs,
                     handledNs - std::max<qint64>(0, ageMs - tickMs) * NsPerMs};
}

qint64 estimate(const std::optional<InputSpan>& span, qint64 handledNs)
{
    if (!span || span->earliestNs > span->latestNs)
        return handledNs;
    const qint64 latest = std::min(span->latestNs, handledNs);
    const qint64 earliest = std::min(span->earliestNs, latest);
    return std::max(earliest + (latest - earliest) / 2, latest - NsPerMs / 2);
}

} // namespace InputTime
