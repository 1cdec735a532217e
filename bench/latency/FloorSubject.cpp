/*
 * Presents the floor window as a latency subject, shown as soon as it is made and asked directly
 * for its areas.
 */
#include "FloorWindow.h"
#include "Subject.h"

namespace {

class FloorSubject final : public Subject
{
public:
    // The window opens on the example, so there is no reachExample here as there is for the
    // station.
    FloorSubject() { m_window.showOnScreen(); }

    QWidget* window() const override { return const_cast<FloorWindow*>(&m_window); }
    QRect pointArea(int point) const override { return m_window.pointArea(point); }
    QRect itemArea() const override { return m_window.itemArea(); }
    QRect instructionArea() const override { return m_window.instructionArea(); }
    const char* name() const override { return "floor"; }

private:
    FloorWindow m_window;
};

} // namespace

std::unique_ptr<Subject> makeFloorSubject()
{
    return std::make_unique<FloorSubject>();
}
