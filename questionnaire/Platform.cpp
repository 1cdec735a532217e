#include "Platform.h"

#include <cfenv>

std::int32_t absolutePointerCoordinate(std::uint16_t pixel, int screenSize)
{
    if (screenSize <= 0)
        return 0;
    const long double scaled = 65535.0L / static_cast<long double>(screenSize) * pixel;
    // nearbyint rounds in the current mode, which is to nearest with ties to even unless
    // someone changed it; make sure of it for this one computation.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double rounded = std::nearbyint(scaled);
    std::fesetround(previous);
    return static_cast<std::int32_t>(rounded);
}
