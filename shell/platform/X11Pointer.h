#pragma once

#include "Platform.h"
#include "X11Connection.h"

// Warps the X pointer to a pixel of the primary screen.
class X11Pointer final : public Pointer
{
public:
    explicit X11Pointer(Display* display) : m_display(display) {}

    void moveMouseTo(std::uint16_t x, std::uint16_t y) override;

private:
    Display* m_display;
};
