#include "SystemFileSystem.h"
#include "Win32Api.h"

#include <QDir>
#include <QFileDevice>
#include <io.h>
#include <string>

namespace {

std::wstring native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// Windows: FlushFileBuffers, CreateHardLinkW, MoveFileExW and LockFileEx; owners stay with the
// folder's access list. A folder's entries need
// no sync of their own there, since the rename is written through.
class Win32FileSystem final : public FileSystem
{
public:
    bool syncFile(QFileDevice& file) override
    {
        if (!file.flush() || file.handle() < 0)
            return false;
        // Qt's handle is a C runtime descriptor over the system's own.
        const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
        return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle) != 0;
    }

    bool syncFolder(const QString&) override { return true; }

    bool hardLink(const QString& existing, const QString& link) override
    {
        return CreateHardLinkW(native(link).c_str(), native(existing).c_str(), nullptr) != 0;
    }

    bool replace(const QString& from, const QString& to) override
    {
        return MoveFileExW(native(from).c_str(), native(to).c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    }

    bool claim(QFileDevice& file) override
    {
        if (file.handle() < 0)
            return true;
        const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
        if (handle == INVALID_HANDLE_VALUE)
            return true;
        // The whole file, however long it grows.
        OVERLAPPED from{};
        if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                       MAXDWORD, &from) != 0)
            return true;
        return GetLastError() != ERROR_LOCK_VIOLATION;
    }

    // A file made in the folder takes the folder's access list, as the one it replaces did.
    bool keepOwner(QFileDevice&, const QString&) override { return true; }
};

} // namespace

FileSystem& systemFileSystem()
{
    static Win32FileSystem files;
    return files;
}
