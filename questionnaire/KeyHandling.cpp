#include "KeyHandling.h"

int highestScaleDigit(const AnswerScale& scale)
{
    return scale.shownPoints();
}

KeyAction classifyKey(const ScreenModel& screen, std::uint16_t virtualKey)
{
    const int key = virtualKey & 0xFF;
    switch (screen.phase) {
    case ScreenPhase::SignIn:
    case ScreenPhase::Identification:
        if (key == VkReturn)
            return {KeyAction::EnterAction};
        if (key == VkEscape)
            return {KeyAction::ExitAction};
        return {};
    case ScreenPhase::Questionnaire: {
        const int highest = highestScaleDigit(screen.survey.scale);
        if (key >= '1' && key <= '0' + highest)
            return {KeyAction::Digit, key - '0'};
        if (key == VkReturn && screen.survey.bbContinue.enabled)
            return {KeyAction::Continue};
        return {};
    }
    default:
        return {};
    }
}
