#pragma once

#include <QRect>
#include <memory>

class QWidget;

// A window under the latency bench: the station's or the floor's, built, shown and brought to
// its first item, with the places where a chosen point and the next item are drawn.
class Subject
{
public:
    virtual ~Subject() = default;
    virtual QWidget* window() const = 0;
    // After the window is on screen: whatever precedes the example item.
    virtual void reachExample() {}
    // In window coordinates.
    virtual QRect pointArea(int point) const = 0;
    virtual QRect itemArea() const = 0;
    // Where the thank-you text shows.
    virtual QRect instructionArea() const = 0;
    virtual const char* name() const = 0;
};

std::unique_ptr<Subject> makeStationSubject();
std::unique_ptr<Subject> makeFloorSubject();
