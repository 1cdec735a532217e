#include "KeyMapping.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

// X11 and Wayland report the X keycode (evdev code + 8): the main keyboard's 1..9 are 10..18
// and 0 is 19, whatever the layout or Shift make of the key.
constexpr quint32 XKeycodeOne = 10;
constexpr quint32 XKeycodeZero = 19;
// Windows' virtual-key codes: of Enter, of Esc, and of the main keyboard's digits ('0'..'9').
constexpr quint32 VkReturn = 13;
constexpr quint32 VkEscape = 27;

bool usesXKeycodes(const QString& platform)
{
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

std::optional<StationKey> digitOfXKeycode(quint32 keycode)
{
    if (keycode == XKeycodeZero)
        return digitKey(0);
    if (keycode >= XKeycodeOne && keycode < XKeycodeZero)
        return digitKey(static_cast<int>(keycode - XKeycodeOne) + 1);
    return std::nullopt;
}

// Only the low byte of a virtual-key code names the key.
std::optional<StationKey> ofVirtualKey(quint32 virtualKey)
{
    const quint32 key = virtualKey & 0xFF;
    if (key == VkReturn)
        return EnterKey;
    if (key == VkEscape)
        return EscapeKey;
    if (key >= '0' && key <= '9')
        return digitKey(static_cast<int>(key - '0'));
    return std::nullopt;
}

std::optional<StationKey> enterOrEscape(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return EnterKey;
    if (key == Qt::Key_Escape)
        return EscapeKey;
    return std::nullopt;
}

} // namespace

std::optional<StationKey> stationKeyOf(const KeyStroke& stroke, const QString& platform)
{
    if (platform == QLatin1String("windows") && stroke.nativeVirtualKey != 0)
        return ofVirtualKey(stroke.nativeVirtualKey);

    if (const auto key = enterOrEscape(stroke.key))
        return key;

    if (usesXKeycodes(platform) && stroke.nativeScanCode != 0)
        return digitOfXKeycode(stroke.nativeScanCode);

    // Without native codes (synthetic or offscreen events) the Qt key is all there is; the
    // keypad sends the same Qt keys with the keypad modifier and does not count.
    if (stroke.key >= Qt::Key_0 && stroke.key <= Qt::Key_9 &&
        !stroke.modifiers.testFlag(Qt::KeypadModifier))
        return digitKey(stroke.key - Qt::Key_0);
    return std::nullopt;
}

std::optional<StationKey> stationKeyOf(const QKeyEvent& event)
{
    const KeyStroke stroke{event.key(), event.modifiers(), event.nativeScanCode(),
                           event.nativeVirtualKey()};
    return stationKeyOf(stroke, QGuiApplication::platformName());
}
