#pragma once

// The platform requests of the station, one small interface each. The shell provides a Win32,
// an X11 and a no-op implementation; tests use recording fakes.

#include <QObject>
#include <QString>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

enum class Sound
{
    ID_START,
    ID_FINISH,
    Beep, // the desktop's short warning sound: typing that a field did not take
};

class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Starts the sound and returns at once; failures are silent.
    virtual void play(Sound sound) = 0;
};

// The keyboard layouts the station switches to: English for the sign-in, Russian for the
// respondent's name. Each system's own name for them is its platform layer's.
enum class KeyboardLayout
{
    English,
    Russian,
};

class KeyboardLayouts
{
public:
    virtual ~KeyboardLayouts() = default;
    // Loads and activates the layout, for the station's life where the user has none.
    virtual void activate(KeyboardLayout layout) = 0;
    // The layouts and the active one as the station found them, and nothing it loaded.
    virtual void giveBack() = 0;
};

class Taskbar
{
public:
    virtual ~Taskbar() = default;
    // Hides the desktop's panels. False when the desktop still keeps room on the screen for a
    // panel it could not hide (one that is no window of its own, as a desktop shell's top bar):
    // only a window in full screen covers that.
    virtual bool hide() = 0;
    virtual void show() = 0;
};

class Pointer
{
public:
    virtual ~Pointer() = default;
    // Places the pointer at screen pixel (x, y) of the primary screen.
    virtual void moveMouseTo(std::uint16_t x, std::uint16_t y) = 0;
};

// Keeps the station's window on the screen and in front while it is on: on every desktop of
// the desktop, and shown, raised and given the keyboard again (within a second) whenever
// something hides it, minimises it or gives the keyboard to another program's window. The
// station's own windows (the About box, a message box) may have the keyboard meanwhile.
class WindowGuard
{
public:
    virtual ~WindowGuard() = default;
    virtual void keepInFront(bool on) = 0;
};

// The window's system menu. The About item sends AboutCommand back to the window.
inline constexpr int AboutCommand = 1025;

class WindowMenu
{
public:
    virtual ~WindowMenu() = default;
    // Appends a separator and then an item with this text and command number.
    virtual void appendItem(const QString& text, int command) = 0;
};

// The display's side of the response times, on the station's monotonic clock
// (Clock::monotonicNs). Not the core's: the event path gives the core what it tells.
class DisplayTiming
{
public:
    virtual ~DisplayTiming() = default;
    // When the input event of this time stamp (Qt's QInputEvent::timestamp) happened, as the
    // stamp tells it at the event's handling, now (InputTime); none where the stamp does not
    // fit the station's clock.
    virtual std::optional<qint64> inputTime(quint64 stamp) = 0;
    // Calls `presented`, on the station's thread, with the moment the window's next frame has
    // reached the display; never where the display does not tell, nor once `context` is gone.
    virtual void watchNextFrame(QObject* context, std::function<void(qint64)> presented) = 0;
};

// The coordinate of a synthetic absolute pointer move: (65535 / size) * pixel, computed in
// extended precision and rounded to the nearest integer, ties to even.
std::int32_t absolutePointerCoordinate(std::uint16_t pixel, int screenSize);

struct Platform
{
    SoundPlayer& sound;
    KeyboardLayouts& layouts;
    Taskbar& taskbar;
    Pointer& pointer;
    WindowMenu& windowMenu;
    WindowGuard& windowGuard;
};
