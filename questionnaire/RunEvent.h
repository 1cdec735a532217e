#pragma once

#include "InputTime.h"

#include <QString>
#include <QtGlobal>

struct RunRecord;

// One thing that happened in a respondent's run, as the step machine reports it: what a journal
// of the run writes down the moment it happens, and what the response times are taken from.
// `us` is the monotonic clock's reading, in microseconds since the run's start.
struct RunEvent
{
    enum Kind
    {
        Opened,         // the run's record holds its code, name, date and start time
        StepShown,      // step: the station shows it (the screen model has it)
        StepPresented,  // step: its first frame has reached the display
        PointChosen,    // step, point; input: what chose it
        Continued,      // step: the one left; input: what continued
        PersonalChosen, // field: the choice (PersonalChoices), item: the item chosen, -1 none
        PersonalTyped,  // field: the text (PersonalTexts), text: its new text
        Finished,       // text: where the report was saved; empty when it could not be
    };

    Kind kind = Opened;
    qint64 us = 0;
    int step = 0;
    int point = 0;
    int field = 0;
    int item = 0;
    QString text{};
    InputDevice input = InputDevice::Unknown;

    bool operator==(const RunEvent&) const = default;
};

// Whoever follows a run event by event. The step machine calls it at once, on the thread that
// runs the station, so it must not wait for anything slow.
class RunObserver
{
public:
    virtual ~RunObserver() = default;
    // `run` is the run's record as it stands after the event.
    virtual void observe(const RunEvent& event, const RunRecord& run) = 0;
};
