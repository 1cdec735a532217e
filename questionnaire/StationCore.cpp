#include "StationCore.h"

StationCore::StationCore(const StationPorts& ports)
    : steps(state, screen, ports.report, ports.clock, ports.platform.sound, ports.platform.pointer),
      station(screen, state, steps, ports.platform, ports.credentials, ports.errors)
{
}
