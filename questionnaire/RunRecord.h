#pragma once

#include "PersonalData.h"
#include "Resource.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QUuid>
#include <array>

class Clock;

// Slot n holds the point chosen at step n (1..36); slot 0 is unused. 0: not answered.
using AnswerArray = std::array<qint32, Resource::LastQuestionStep + 1>;
// Scale k's score at slot k (0-based).
using ScaleScoreArray = std::array<double, Resource::ScaleCount>;

// One respondent's run as plain values: what the report is written from, and what a reader of
// reports gets back. The step machine fills it in as the run goes.
struct RunRecord
{
    // Names the run wherever its files lie (its journal's first line); null for a run read from
    // a journal written before runs had one, or from a report.
    QUuid id;
    QString code; // names the report file
    QString name; // surname and initials, as typed
    QDate date;   // of the start
    QTime startTime;
    QTime endTime;
    // The monotonic clock at the start, and the run's length by it: midnight or a change of the
    // wall clock cannot make the length wrong.
    qint64 startTicksNs = 0;
    qint64 durationMs = 0;
    PersonalData personal;
    AnswerArray answers{};
    // A scale whose items are not all answered (an interrupted run's) has no score: NaN.
    ScaleScoreArray scores{};
    // Where an interrupted run stopped, in words; empty for a finished run.
    QString interruption;
};

// The clock readings of a run as the step machine takes them: at the start the date, the time
// and the monotonic clock; at the finish the duration by the monotonic clock, then the time.
void takeStartReadings(RunRecord& run, const Clock& clock);
void takeEndReadings(RunRecord& run, const Clock& clock);
