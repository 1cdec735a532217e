#pragma once

#include "InputTime.h"
#include "StationKey.h"

#include <QString>
#include <cstdint>
#include <optional>

// One thing that happened to the station: what the window, its controls, its About box and its
// window menu report, as one value. Station::handle takes every event this way.
struct StationEvent
{
    enum Kind
    {
        Start,
        Close,
        SystemCommand, // value: the command
        Confirm,
        Exit,
        AboutOk,
        AboutClosed,
        AboutEscape, // Esc pressed in the About box
        ContinueClicked,
        PointClicked,      // value: the point
        KeyPressed,        // value: the key (StationKey::Kind), item: its digit
        UserOrCodeChanged, // text: the field's new text
        PasswordOrNameChanged,
        PersonalChoiceMade,  // value: the choice (PersonalChoices), item: the item chosen
        PersonalTextChanged, // value: the field (PersonalTexts), text: its new text
        FieldTextRefused,    // a key or a paste that a field did not take
        // The runs found interrupted at start-up were recovered. text: what the operator is
        // told after the sign-in; value: 1 when something could not be recovered.
        InterruptedRunsRecovered,
        // The first frame that shows a step has reached the display. value: the step; at: when.
        FramePresented,
        // A field of the sign-in screen got the keyboard focus, however (a click, Tab, the
        // station's own request). value: the field (FocusTarget).
        FieldEntered,
    };

    Kind kind = Start;
    int value = 0;
    int item = 0;
    QString text{};
    // An input's own time stamp as the window system gave it (Qt's QInputEvent::timestamp),
    // 0 for none, and what gave it; the event path turns the stamp into `at`.
    quint64 inputStamp = 0;
    InputDevice input = InputDevice::Unknown;
    // When it happened on the station's monotonic clock (ns); none: when it is handled.
    std::optional<qint64> at{};

    static StationEvent systemCommand(int command)
    {
        return {.kind = SystemCommand, .value = command};
    }
    static StationEvent answerClick(int point) { return {.kind = PointClicked, .value = point}; }
    static StationEvent key(StationKey key)
    {
        return {.kind = KeyPressed, .value = key.kind, .item = key.digit};
    }
    static StationEvent userOrCodeTyped(const QString& text)
    {
        return {.kind = UserOrCodeChanged, .text = text};
    }
    static StationEvent passwordOrNameTyped(const QString& text)
    {
        return {.kind = PasswordOrNameChanged, .text = text};
    }
    static StationEvent personalChoice(int choice, int item)
    {
        return {.kind = PersonalChoiceMade, .value = choice, .item = item};
    }
    static StationEvent personalText(int field, const QString& text)
    {
        return {.kind = PersonalTextChanged, .value = field, .text = text};
    }
    static StationEvent framePresented(int step, qint64 atNs)
    {
        return {.kind = FramePresented, .value = step, .at = atNs};
    }
    static StationEvent fieldEntered(int field) { return {.kind = FieldEntered, .value = field}; }
    static StationEvent interruptedRunsRecovered(const QString& message, bool somethingLost)
    {
        return {.kind = InterruptedRunsRecovered, .value = somethingLost ? 1 : 0, .text = message};
    }
};
