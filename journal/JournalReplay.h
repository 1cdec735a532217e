#pragma once

#include "RunEvent.h"
#include "RunRecord.h"

#include <QByteArray>
#include <QList>

// A run as its journal tells it, read back line by line: the record as far as the run went
// (id, code, name, date and start time; every point chosen, 0 where none was; the personal data as
// the panel last held them, if it was shown) and its events. Reading stops at the first line
// that is not whole or not one of the journal's: what a power cut leaves at the end of a file.
struct JournalReplay
{
    RunRecord run;
    QList<RunEvent> events;
    bool opened = false;   // the first line opened the run
    bool finished = false; // the last one finished it
    QString reportPath;    // where the finished run's report went; empty: nowhere
    int lastStep = -1;     // the step on screen when the journal ends
    int damagedLine = 0;   // the first line not read, from 1; 0 when every line was read

    static JournalReplay read(const QByteArray& bytes);

    // Where the run stopped, for the report of an interrupted run (ReportFormat's Interruption).
    QString interruption() const;
};
