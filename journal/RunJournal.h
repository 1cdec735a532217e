#pragma once

#include "JournalFile.h"
#include "RunEvent.h"

#include <QList>
#include <memory>

class ErrorBox;
class FileSystem;
class ReportStore;

// The journal of each run, kept as the run goes: "<code>.ZK.open.journal.txt" in the results
// folder, a line per event written the moment it happens (JournalLines). At the finish the run's
// response times go beside its report, the journal's last line names the report, and the
// journal takes the report's stem ("<code>.ZK.journal.txt"). A journal still open at the next
// start is a run that never ended: InterruptedRuns recovers it.
//
// Where the results folder cannot take the journal (not writable, full, a share gone, the
// folder removed or renamed under it), it goes to the fallback folder, as a report does, the
// lines so far included, and the one left behind is put aside as superseded; the operator is told
// once. A line that cannot be written anywhere is lost, but the run goes on: its report is
// written at the finish as ever.
class RunJournal final : public RunObserver
{
public:
    RunJournal(const ReportStore& store, FileSystem& files, ErrorBox& errors);
    ~RunJournal() override;

    void observe(const RunEvent& event, const RunRecord& run) override;

    // The open journal's file; empty between runs and where none could be opened.
    QString path() const;
    JournalFile::SyncCost syncCost() const;

private:
    bool openIn(const QString& folder);
    void write(const QByteArray& line);
    void supersede(const QString& left);
    void writeTimes(const QString& report, const RunRecord& run);
    void close(const QString& report);
    void tell(const QString& message);

    const ReportStore& m_store;
    FileSystem& m_files;
    ErrorBox& m_errors;
    std::unique_ptr<JournalFile> m_file;
    // A file given up in the run, kept until the run ends: its sync is not waited for then, and
    // it takes its final name with the other.
    std::unique_ptr<JournalFile> m_givenUp;
    QList<RunEvent> m_events;
    QByteArray m_lines; // all of the run's lines, for a journal that moves to the fallback folder
    QString m_code;
    bool m_inFallback = false;
    bool m_givenUpAside = false; // renamed as superseded: it keeps that name

    bool m_told = false;
    QString m_laterNotice; // told at the finish, not in front of the respondent
};
