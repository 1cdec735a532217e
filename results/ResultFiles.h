#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The names of the files a run leaves in the results folder, each made of a stem and the suffix
// of its kind. The stem is the respondent's code, or "unsaved-<stamp>" for a report that could
// not be saved under it; the files of one run share it. Only a finished report ends in ".ZK.txt",
// so whatever looks for "*.ZK.txt" finds finished reports alone, and no kind's suffix ends
// another's, so a name is of one kind at most.
namespace ResultFiles {

enum class Kind
{
    Report,             // <stem>.ZK.txt
    InterruptedReport,  // <stem>.ZK.interrupted.txt: what an interrupted run's journal held
    Times,              // <stem>.ZK.times.csv: the response times of a finished run
    InterruptedTimes,   // <stem>.ZK.interrupted.times.csv
    Journal,            // <stem>.ZK.journal.txt: the journal of a finished run
    InterruptedJournal, // <stem>.ZK.interrupted.journal.txt: kept beside its interrupted report
    OpenJournal,        // <stem>.ZK.open.journal.txt: a run under way, or one that never ended
    // <stem>.ZK.superseded.journal.txt: the part of a run's journal left behind when it moved to
    // another folder, the whole run so far with it; the run is recovered from the other.
    SupersededJournal,
};
inline constexpr Kind AllKinds[] = {
    Kind::Report,  Kind::InterruptedReport,  Kind::Times,       Kind::InterruptedTimes,
    Kind::Journal, Kind::InterruptedJournal, Kind::OpenJournal, Kind::SupersededJournal};

QString suffix(Kind kind);
QString fileName(const QString& stem, Kind kind);
// The stem of a name of that kind (letter case aside, as on Windows); none when the name is not
// of that kind or has no stem.
std::optional<QString> stemOf(QStringView fileName, Kind kind);

// The kind of a file's name; none for a name of no kind. A backup's name ("<name>.<N>.bak", an
// earlier file of that name kept by the store) is of its name's kind, and `backup` says so.
std::optional<Kind> kindOf(QStringView fileName, bool* backup = nullptr);
// The `n`th backup's name of the file at `path`.
QString backupName(const QString& path, int n);

// The stem of a report saved outside its code: "unsaved-" and the time of saving.
QString unsavedStem(const QString& stamp);

// The file of kind `kind` beside `path`, a file of kind `from`: the same folder and stem.
// Empty when `path` is not of kind `from`.
QString beside(const QString& path, Kind from, Kind kind);

// A file's path as messages show it: whole, with the system's separators.
QString shownPath(const QString& path);

} // namespace ResultFiles
