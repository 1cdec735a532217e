#pragma once

#include "RecoveryMemory.h"
#include "RegionalFormats.h"
#include "ResultFiles.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <atomic>
#include <functional>
#include <optional>

class Clock;
class FileSystem;
class QFile;
class ReportStore;
struct JournalReplay;

// The recovery, at start-up, of the runs whose journal is still open ("*.ZK.open.journal.txt"
// in the results folder, the fallback folder or a results folder used before): the station
// died, was closed or lost its power before the run's end, or its report could not be saved.
//
// An interrupted run gets its report from the journal, "<code>.ZK.interrupted.txt" beside the
// reports (Report::writeInterrupted), its response times so far beside it
// ("<code>.ZK.interrupted.times.csv"); the journal, kept as its evidence, is closed by a line
// that names that report and takes the name "<code>.ZK.interrupted.journal.txt". A run whose
// report was saved before the station stopped (in the middle of its last steps) is not
// interrupted: its journal is closed as at a finish, and its times are written if they are
// missing. Either way the journal is no longer open, so no run is recovered twice.
//
// A run is recovered once: a journal is claimed from its reading until it has its new name (two
// stations may share a folder), of the journals of one run (its id) in several folders only the
// longest is recovered and the others are put aside as superseded, and the station remembers
// the runs it recovered (RecoveryMemory), so that a journal it could not rename is not recovered
// again. Only the results and fallback folders are written: a report or a code read from a
// journal never names a file elsewhere, and a journal that is a link is read, never written.
class InterruptedRuns
{
public:
    // `memory`: in the station's own data folder.
    InterruptedRuns(const ReportStore& store, FileSystem& files, const Clock& clock,
                    RegionalFormats formats, RecoveryMemory memory);

    struct Recovered
    {
        QString code;
        QString report;  // where its report went; empty: nowhere (the journal stays open)
        QString journal; // where its journal lies now
    };
    struct Outcome
    {
        QList<Recovered> runs;
        // Journals that could not be read, and what went wrong in writing the others.
        QStringList problems;
        // The whole list of the runs recovered, where there are too many for the message.
        QString listFile;

        // Every journal found was recovered.
        bool complete() const;
    };
    // `progress` hears of each journal done, of how many; `stop`, once set, ends the recovery
    // between two journals (the station closing), the rest left for the next start.
    using Progress = std::function<void(int done, int total)>;
    Outcome recover(const Progress& progress = {}, const std::atomic_bool* stop = nullptr) const;

    // What the operator is told, in Russian; empty when there is nothing to tell. Up to
    // MaxListed runs are named one by one, more are counted and the list file named.
    static QString message(const Outcome& outcome);
    static constexpr int MaxListed = 8;

private:
    struct Found;
    struct Recovery;

    QStringList folders() const;
    void recoverRun(const QList<Found>& journals, Recovery& recovery, Outcome& outcome) const;
    // The saved report of the run in the results or fallback folder: the one its last line
    // names, or one under its code, or one that could not be saved under it. Empty when there is
    // none.
    QString reportOf(const JournalReplay& replay, Recovery& recovery) const;
    bool isReportOf(const QString& path, const JournalReplay& replay, bool named) const;
    QString closeFinished(QFile& journal, const JournalReplay& replay, const QString& report,
                          bool writable) const;
    QString putAside(QFile& journal, const QString& stem, ResultFiles::Kind kind) const;
    void writeList(Outcome& outcome) const;

    const ReportStore& m_store;
    FileSystem& m_files;
    const Clock& m_clock;
    RegionalFormats m_formats;
    RecoveryMemory m_memory;
};
