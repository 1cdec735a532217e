#include "KeyHandling.h"

int highestScaleDigit(const AnswerScale& scale)
{
    return scale.shownPoints();
}

KeyAction classifyKey(const ScreenModel& screen, StationKey key)
{
    switch (screen.phase) {
    case ScreenPhase::SignIn:
    case ScreenPhase::Identification:
        if (key == EnterKey)
            return {KeyAction::EnterAction};
        if (key == EscapeKey)
            return {KeyAction::ExitAction};
        return {};
    case ScreenPhase::Questionnaire: {
        const int highest = highestScaleDigit(screen.survey.scale);
        if (key.kind == StationKey::Digit && key.digit >= 1 && key.digit <= highest)
            return {KeyAction::Digit, key.digit};
        if (key == EnterKey && screen.survey.continueButton.enabled)
            return {KeyAction::Continue};
        return {};
    }
    default:
        return {};
    }
}
