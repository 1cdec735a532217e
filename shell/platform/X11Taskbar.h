#pragma once

#include "Platform.h"
#include "X11Connection.h"

#include <vector>

// The taskbar of an X desktop: every dock window (panel) that is mapped. hide() unmaps them
// and remembers which; show() maps those again, and no others.
class X11Taskbar final : public Taskbar
{
public:
    explicit X11Taskbar(Display* display) : m_display(display) {}

    void hide() override;
    void show() override;

private:
    std::vector<unsigned long> mappedDocks() const;

    Display* m_display;
    std::vector<unsigned long> m_hidden;
};
