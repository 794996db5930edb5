#include "store/nameAside.h"

#include <filesystem>

namespace {

bool exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

std::string freeNameAside(const std::string& base)
{
    for (int n = 1;; ++n) {
        const std::string name = base + (n == 1 ? "" : "-" + std::to_string(n));
        if (!exists(name) && !exists(name + "-wal") && !exists(name + "-shm"))
            return name;
    }
}
