#pragma once

#include "FakePlatform.h"
#include "FixedClock.h"
#include "RecordingErrorBox.h"
#include "RecoveryMemory.h"
#include "Report.h"
#include "ReportStore.h"
#include "RunJournal.h"
#include "StationCore.h"

#include <QString>
#include <QStringList>

class FileSystem;

// One start of the station, headless: the core with the real report, store and journal, over a
// results folder and a fallback folder in `root`, both given, so that the next start can find
// what the last one left.
class JournalRig
{
public:
    JournalRig(const QString& root, FileSystem& files);

    QString results() const;
    QString fallback() const;

    void send(const StationEvent& event) { core.station.handle(event); }
    void key(StationKey key);
    // Start-up, the About box's OK (no operator), the respondent's code and name, Enter.
    void startRun(const QString& code, const QString& name = QStringLiteral("Ёлкина А.Б."));
    // Chooses the point by its key a second after the step is shown, and Enter after another.
    void answer(int point);
    // The example and steps 1 to `last`, with the points of SampleRespondent.
    void answerUpTo(int last);

    // The station's regional formats in Russia, as the report fixtures were written in.
    static RegionalFormats russianFormats();

    // The names of the files in a folder, sorted.
    static QStringList files(const QString& folder);
    static QByteArray contents(const QString& path);

    FixedClock clock;
    RecordingErrorBox errors;
    FakePlatform platform;
    OperatorCredentials credentials;
    RegionalFormats formats = russianFormats();
    ReportStore store;
    Report report;
    RunJournal journal;
    StationCore core;
    // In the station's own data folder, apart from the others.
    RecoveryMemory memory;

private:
    QString m_root;
};
