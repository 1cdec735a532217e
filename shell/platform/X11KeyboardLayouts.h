#pragma once

#include "Platform.h"
#include "X11Connection.h"

// Keyboard layouts on X: the layout is one of the groups of the XKB keymap, and activating
// it locks that group. A layout the keymap lacks is left alone; nothing is added.
class X11KeyboardLayouts final : public KeyboardLayouts
{
public:
    explicit X11KeyboardLayouts(Display* display) : m_display(display) {}

    void activate(KeyboardLayout layout) override;

private:
    Display* m_display;
};
