#pragma once

#include "ScreenModel.h"

#include <cstdint>

// Virtual-key codes that the station looks at.
inline constexpr std::uint16_t VkReturn = 13;
inline constexpr std::uint16_t VkEscape = 27;

struct KeyAction
{
    enum Kind
    {
        None,
        EnterAction, // the sign-in screen's Enter action
        ExitAction,  // close the window
        Digit,       // press point `digit`, then Choose
        Continue,
    };
    Kind kind = None;
    int digit = 0;

    bool operator==(const KeyAction&) const = default;
};

// What a key-down means on the current screen. Only the low 8 bits of the key code count; the
// modifier keys are not looked at.
KeyAction classifyKey(const ScreenModel& screen, std::uint16_t virtualKey);

// The highest digit the scale accepts: its points shown (7, 5 or 3; the step machine narrows the
// scale to its part's points).
int highestScaleDigit(const AnswerScale& scale);
