#pragma once

#include "SystemFileSystem.h"

// The system's file operations, each passed on as it is; a test overrides the one it watches or
// holds up.
class ForwardingFileSystem : public FileSystem
{
public:
    bool syncFile(QFileDevice& file) override { return systemFileSystem().syncFile(file); }
    bool syncFolder(const QString& folder) override
    {
        return systemFileSystem().syncFolder(folder);
    }
    bool hardLink(const QString& existing, const QString& link) override
    {
        return systemFileSystem().hardLink(existing, link);
    }
    bool replace(const QString& from, const QString& to) override
    {
        return systemFileSystem().replace(from, to);
    }
    bool claim(QFileDevice& file) override { return systemFileSystem().claim(file); }
    bool keepOwner(QFileDevice& file, const QString& original) override
    {
        return systemFileSystem().keepOwner(file, original);
    }
};
