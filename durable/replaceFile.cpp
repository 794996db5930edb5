#include "durable/replaceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace durable {

namespace {

bool writeAll(int descriptor, std::string_view content)
{
    while (!content.empty()) {
        const ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        content.remove_prefix(size_t(written));
    }
    return true;
}

void syncDirectoryOf(const std::string& path)
{
    const std::string directory = std::filesystem::path(path).parent_path().string();
    const int descriptor = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// A new file made here and now, never an old one: whatever already has the name is unlinked,
// not followed.
int createFreshFile(const std::string& path)
{
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int descriptor = ::open(path.c_str(), flags, 0644);
    if (descriptor < 0 && errno == EEXIST && ::unlink(path.c_str()) == 0)
        descriptor = ::open(path.c_str(), flags, 0644);
    return descriptor;
}

}  // namespace

bool replaceFile(const std::string& path, std::string_view content)
{
    const std::string temporary = path + ".tmp";
    const int descriptor = createFreshFile(temporary);
    if (descriptor < 0)
        return false;
    bool written = writeAll(descriptor, content) && ::fsync(descriptor) == 0;
    written = ::close(descriptor) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int reason = errno;
        ::unlink(temporary.c_str());
        errno = reason;
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

}  // namespace durable
