#include "SystemFileSystem.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Linux and other POSIX systems: fsync, link, rename, flock and fchown (a lock of the opening, not
// of the process, so that a second opening in the same process is refused too).
class PosixFileSystem final : public FileSystem
{
public:
    bool syncFile(QFileDevice& file) override
    {
        return file.flush() && file.handle() >= 0 && ::fsync(file.handle()) == 0;
    }

    bool syncFolder(const QString& folder) override
    {
        const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool synced = ::fsync(fd) == 0;
        ::close(fd);
        return synced;
    }

    bool hardLink(const QString& existing, const QString& link) override
    {
        // A symbolic link gets the second name itself, not the file it points to.
        return ::link(native(existing).constData(), native(link).constData()) == 0;
    }

    bool replace(const QString& from, const QString& to) override
    {
        return ::rename(native(from).constData(), native(to).constData()) == 0;
    }

    bool claim(QFileDevice& file) override
    {
        if (file.handle() < 0)
            return true;
        while (::flock(file.handle(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EINTR)
                return errno != EWOULDBLOCK;
        }
        return true;
    }

    bool keepOwner(QFileDevice& file, const QString& original) override
    {
        struct stat old = {};
        struct stat now = {};
        if (::stat(native(original).constData(), &old) != 0 || file.handle() < 0 ||
            ::fstat(file.handle(), &now) != 0)
            return false;
        if (old.st_uid == now.st_uid && old.st_gid == now.st_gid)
            return true;
        return ::fchown(file.handle(), old.st_uid, old.st_gid) == 0;
    }
};

} // namespace

FileSystem& systemFileSystem()
{
    static PosixFileSystem files;
    return files;
}
