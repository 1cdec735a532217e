#pragma once

#include "RegionalFormats.h"

#include <QList>
#include <QString>
#include <QStringList>

class Clock;
class FileSystem;
class ReportStore;
struct JournalReplay;

// The recovery, at start-up, of the runs whose journal is still open ("*.ZK.open.journal.txt"
// in the results folder or the fallback folder): the station died, was closed or lost its power
// before the run's end, or its report could not be saved.
//
// An interrupted run gets its report from the journal, "<code>.ZK.interrupted.txt" beside the
// reports (Report::writeInterrupted), its response times so far beside it
// ("<code>.ZK.interrupted.times.csv"), and the journal, kept as its evidence, takes the name
// "<code>.ZK.interrupted.journal.txt". A run whose report was saved before the station stopped
// (in the middle of its last steps) is not interrupted: its journal is closed as at a finish,
// and its times are written if they are missing. Either way the journal is no longer open, so
// no run is recovered twice.
class InterruptedRuns
{
public:
    InterruptedRuns(const ReportStore& store, FileSystem& files, const Clock& clock,
                    RegionalFormats formats);

    struct Recovered
    {
        QString code;
        QString report; // where its report went; empty: nowhere (the journal stays open)
    };
    struct Outcome
    {
        QList<Recovered> runs;
        // Journals that could not be read, and what went wrong in writing the others.
        QStringList problems;

        // Every journal found was recovered.
        bool complete() const;
    };
    Outcome recover() const;

    // What the operator is told, in Russian; empty when there is nothing to tell.
    static QString message(const Outcome& outcome);

private:
    void recoverJournal(const QString& journal, Outcome& outcome) const;
    // The saved report of the run, found by its first lines: under its code, or one that
    // could not be saved under it. Empty when there is none.
    QString reportOf(const JournalReplay& replay) const;
    void closeFinished(const QString& journal, const JournalReplay& replay,
                       const QString& report) const;

    const ReportStore& m_store;
    FileSystem& m_files;
    const Clock& m_clock;
    RegionalFormats m_formats;
};
