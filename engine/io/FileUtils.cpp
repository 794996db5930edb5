#include "engine/io/FileUtils.h"

#include "durable/replaceFile.h"
#include "engine/core/logging.h"

#include <pwd.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string withSlash(std::string directory)
{
    if (directory.empty() || directory.back() != '/')
        directory += '/';
    return directory;
}

// Absolute, so that a full path built from it stays right when the working directory changes
// and is never taken for the name of a shipped file.
std::string absoluteDirectory(const std::string& directory)
{
    std::error_code error;
    fs::path absolute = fs::absolute(directory, error);
    return withSlash(error ? directory : absolute.lexically_normal().string());
}

// $HOME, else the account's home from the password database, else the current directory.
std::string homeDirectory()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    const passwd* account = ::getpwuid(::getuid());
    return account && account->pw_dir && *account->pw_dir ? account->pw_dir : ".";
}

bool isRegularFile(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

FileUtils& FileUtils::getInstance()
{
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() : writablePath_(absoluteDirectory(".")) {}

std::string FileUtils::userDataDirectory(const std::string& applicationFolder)
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome == '/')
        return absoluteDirectory(withSlash(dataHome) + applicationFolder);
    return absoluteDirectory(withSlash(homeDirectory()) + ".local/share/" + applicationFolder);
}

void FileUtils::setResourceRoot(const std::string& directory) { resourceRoot_ = withSlash(directory); }

std::string FileUtils::getWritablePath()
{
    if (!writableCreated_) {
        std::error_code error;
        fs::create_directories(writablePath_, error);
        if (error)
            logError("cannot make the writable directory %s: %s", writablePath_.c_str(), error.message().c_str());
        else
            writableCreated_ = true;
    }
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& directory)
{
    writablePath_ = absoluteDirectory(directory);
    writableCreated_ = false;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty())
        return "";
    if (name.front() == '/')
        return isRegularFile(name) ? name : "";
    for (const std::string& searchPath : searchPaths_) {
        std::string candidate = resourceRoot_ + (searchPath.empty() ? "" : withSlash(searchPath)) + name;
        if (isRegularFile(candidate))
            return candidate;
    }
    std::string candidate = resourceRoot_ + name;
    return isRegularFile(candidate) ? candidate : "";
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const
{
    std::string path = fullPathForFilename(name);
    if (path.empty())
        return {};
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FileUtils::getStringFromFile(const std::string& name) const
{
    std::vector<unsigned char> data = getDataFromFile(name);
    return std::string(data.begin(), data.end());
}

bool FileUtils::replaceFileAtomically(const std::string& fullPath, std::string_view content)
{
    if (!durable::replaceFile(fullPath, content)) {
        logError("cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
