#pragma once

#include "ScreenModel.h"
#include "StationKey.h"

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

// What a key means on the current screen.
KeyAction classifyKey(const ScreenModel& screen, StationKey key);

// The highest digit the scale accepts: its points shown (7, 5 or 3; the step machine narrows the
// scale to its part's points).
int highestScaleDigit(const AnswerScale& scale);
