#pragma once

#include <QString>

class QFileDevice;

// The few file operations that saving a report safely needs and QtCore does not give: the data
// of a file and the entries of a folder forced onto the disk, a second name for a file, a
// rename that replaces its target in one step, a claim on an open file, and a file's owner kept.
// The shell provides the running system's; tests wrap it to fail or stop between the steps of a
// save. Each call returns whether it succeeded.
class FileSystem
{
public:
    virtual ~FileSystem() = default;

    // What was written through the open file reaches the disk.
    virtual bool syncFile(QFileDevice& file) = 0;
    // A file just created, linked or renamed in the folder keeps its name across a power cut.
    virtual bool syncFolder(const QString& folder) = 0;
    // `link` becomes a second name of the file `existing`; fails when `link` exists, or where
    // the file system has no such names (FAT).
    virtual bool hardLink(const QString& existing, const QString& link) = 0;
    // `from` takes the name `to` in one step, replacing the file that had it.
    virtual bool replace(const QString& from, const QString& to) = 0;
    // The open file is claimed for as long as it stays open, so that a claim on it through any
    // other opening (another station's, on a shared folder) fails meanwhile; the system drops
    // the claim when the process ends, however it ends. False only when such a claim is held
    // already; where the file system keeps no claims, nothing is claimed and the answer is true.
    virtual bool claim(QFileDevice& file) = 0;
    // The open file gets the owner and the group of the file `original`, which it is to replace
    // (an administrator rewriting a user's file leaves it that user's). True when they are its
    // already, and where files have no such owners.
    virtual bool keepOwner(QFileDevice& file, const QString& original) = 0;
};
