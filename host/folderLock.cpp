#include "host/folderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

namespace {

// Close-on-exec, so a page opener started by the game does not keep the folder locked after
// the game has gone; never through a planted link.
int openLockFile(const std::string& path)
{
    const int flags = O_CLOEXEC | O_NOFOLLOW;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    if (fd >= 0 || (errno != EACCES && errno != EROFS))
        return fd;
    // A read-only folder may still hold the lock file of an earlier run; a read-only
    // descriptor locks as well.
    return ::open(path.c_str(), O_RDONLY | flags);
}

}  // namespace

FolderLock::FolderLock(const std::string& folder)
{
    fd_ = openLockFile(folder + "numberplace.lock");
    if (fd_ < 0)
        return;
    int result;
    do {
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        heldElsewhere_ = errno == EWOULDBLOCK;
        ::close(fd_);
        fd_ = -1;
    }
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}
