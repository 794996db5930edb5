#include "noHardLinks.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

bool hardLinksFail = false;

// Stands in for the C library's link() in this suite, so the store sees a file system
// without hard links when asked to.
extern "C" int link(const char* from, const char* to)
{
    if (hardLinksFail) {
        errno = EPERM;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
}
