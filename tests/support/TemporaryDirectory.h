#pragma once

#include <string>

// A new empty directory under the system's temporary directory, removed with all it holds
// when the object goes.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // Ends with "/", as the writable directory does.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
