#include "StationCore.h"

#include "RunEvent.h"

namespace {

class NoObserver final : public RunObserver
{
public:
    void observe(const RunEvent&, const RunRecord&) override {}
};

RunObserver& observerOf(const StationPorts& ports)
{
    // Static, because the step machine keeps a reference to it.
    static NoObserver none;
    return ports.observer ? *ports.observer : none;
}

} // namespace

StationCore::StationCore(const StationPorts& ports)
    : steps(state, screen, ports.report, ports.clock, ports.platform.sound, ports.platform.pointer,
            observerOf(ports), ports.saving),
      station(screen, state, steps, ports.platform, ports.credentials, ports.errors, ports.results)
{
}
