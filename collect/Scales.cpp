#include "Scales.h"

#include "ScaleTable.h"

namespace Scales {

int maximum(int scale)
{
    return Resource::Scales[static_cast<std::size_t>(scale)].top();
}

QString name(int scale)
{
    return QString::fromUtf8(Resource::Scales[static_cast<std::size_t>(scale)].name);
}

bool higherIsWorse(int scale)
{
    // Scale 5, "Неудовлетворенность условиями работы".
    return scale == 4;
}

} // namespace Scales
