#pragma once

// Stand-ins where the desktop offers no such service (offscreen, Wayland, minimal): every
// request is accepted and nothing happens.

#include "Platform.h"

class NoOpSoundPlayer final : public SoundPlayer
{
public:
    void play(Sound) override {}
};

class NoOpKeyboardLayouts final : public KeyboardLayouts
{
public:
    void activate(KeyboardLayout) override {}
    void giveBack() override {}
};

class NoOpTaskbar final : public Taskbar
{
public:
    bool hide() override { return true; }
    void show() override {}
};

class NoOpPointer final : public Pointer
{
public:
    void moveMouseTo(std::uint16_t, std::uint16_t) override {}
};

class NoOpWindowGuard final : public WindowGuard
{
public:
    void keepInFront(bool) override {}
};

class NoOpDisplayTiming final : public DisplayTiming
{
public:
    std::optional<qint64> inputTime(quint64) override { return std::nullopt; }
    void watchNextFrame(QObject*, std::function<void(qint64)>) override {}
};
