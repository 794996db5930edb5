#pragma once

#include <string>
#include <string_view>

namespace durable {

// Puts `content` at `path` whole or not at all, and on the disk before it returns true: the
// bytes go to a fresh "<path>.tmp" (whatever has that name, a leftover of a crash or a planted
// link, is taken away, never written through), are synced, renamed into place, and the folder
// is synced. On failure nothing is left at the temporary and errno says why.
bool replaceFile(const std::string& path, std::string_view content);

}  // namespace durable
