#pragma once

#include "Platform.h"

#include <QStringList>

// Records every platform request, in order, as one line of text each:
// "sound ID_START", "sound Beep", "layout English", "taskbar hide", "taskbar show", "pointer 0 0",
// "menu <text> <command>".
class FakePlatform final : public SoundPlayer,
                           public KeyboardLayouts,
                           public Taskbar,
                           public Pointer,
                           public WindowMenu,
                           public WindowGuard
{
public:
    void play(Sound sound) override;
    void activate(KeyboardLayout layout) override;
    void giveBack() override { calls << QStringLiteral("layouts given back"); }
    bool hide() override
    {
        calls << QStringLiteral("taskbar hide");
        return panelsHidden;
    }
    void show() override { calls << QStringLiteral("taskbar show"); }
    void moveMouseTo(std::uint16_t x, std::uint16_t y) override;
    void appendItem(const QString& text, int command) override;
    void keepInFront(bool on) override { guardSwitches << on; }

    Platform platform() { return Platform{*this, *this, *this, *this, *this, *this}; }

    QStringList calls;
    // What keepInFront() was told, in order (apart from `calls`, which the guard would clutter).
    QList<bool> guardSwitches;
    // What hide() answers: whether every panel went.
    bool panelsHidden = true;
};
