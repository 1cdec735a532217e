#pragma once

// A key the station acts on, as the core names it: a digit key of the main keyboard, Enter or
// Esc. The screen maps the keyboard's keys onto these (KeyMapping), whatever the layout and the
// modifiers make of them; a key that is none of them never reaches the core.
struct StationKey
{
    enum Kind
    {
        Digit,
        Enter,
        Escape,
    };
    Kind kind = Enter;
    int digit = 0; // 0 to 9, for a Digit

    bool operator==(const StationKey&) const = default;
};

inline constexpr StationKey EnterKey{StationKey::Enter};
inline constexpr StationKey EscapeKey{StationKey::Escape};

constexpr StationKey digitKey(int digit)
{
    return {StationKey::Digit, digit};
}
