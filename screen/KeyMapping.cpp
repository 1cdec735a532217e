#include "KeyMapping.h"

#include "KeyHandling.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

// X11 and Wayland report the X keycode (evdev code + 8): the main keyboard's 1..9 are 10..18
// and 0 is 19, whatever the layout or Shift make of the key.
constexpr quint32 XKeycodeOne = 10;
constexpr quint32 XKeycodeZero = 19;

bool usesXKeycodes(const QString& platform)
{
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

std::uint16_t digitOfXKeycode(quint32 keycode)
{
    if (keycode == XKeycodeZero)
        return '0';
    if (keycode >= XKeycodeOne && keycode < XKeycodeZero)
        return static_cast<std::uint16_t>('1' + (keycode - XKeycodeOne));
    return 0;
}

std::uint16_t enterOrEscape(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return VkReturn;
    if (key == Qt::Key_Escape)
        return VkEscape;
    return 0;
}

} // namespace

std::uint16_t virtualKeyOf(const KeyStroke& stroke, const QString& platform)
{
    if (platform == QLatin1String("windows") && stroke.nativeVirtualKey != 0)
        return static_cast<std::uint16_t>(stroke.nativeVirtualKey);

    if (const std::uint16_t code = enterOrEscape(stroke.key))
        return code;

    if (usesXKeycodes(platform) && stroke.nativeScanCode != 0)
        return digitOfXKeycode(stroke.nativeScanCode);

    // Without native codes (synthetic or offscreen events) the Qt key is all there is; the
    // keypad sends the same Qt keys with the keypad modifier and does not count.
    if (stroke.key >= Qt::Key_0 && stroke.key <= Qt::Key_9 &&
        !stroke.modifiers.testFlag(Qt::KeypadModifier))
        return static_cast<std::uint16_t>('0' + (stroke.key - Qt::Key_0));
    return 0;
}

std::uint16_t virtualKeyOf(const QKeyEvent& event)
{
    const KeyStroke stroke{event.key(), event.modifiers(), event.nativeScanCode(),
                           event.nativeVirtualKey()};
    return virtualKeyOf(stroke, QGuiApplication::platformName());
}
