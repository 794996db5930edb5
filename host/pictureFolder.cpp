#include "host/pictureFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Everything a program prints on its standard output, and whether it then ended with status 0.
bool runForOutput(std::vector<std::string> words, std::string& output)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, ends[1], 1);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    int error = posix_spawnp(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    close(ends[1]);
    if (error == 0) {
        char buffer[512];
        ssize_t got;
        while ((got = read(ends[0], buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
            if (got > 0)
                output.append(buffer, size_t(got));
    }
    close(ends[0]);
    if (error != 0)
        return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool sameFolder(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    return fs::equivalent(a, b, error);
}

std::string pictureName(std::time_t when, int copy)
{
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
    std::string name = std::string("NumberPlace ") + stamp;
    if (copy > 1)
        name += " (" + std::to_string(copy) + ")";
    return name + ".jpg";
}

bool writeAll(int descriptor, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t written = write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

// Reads all of `path`, refusing anything but a plain file.
bool readPicture(const std::string& path, std::string& bytes)
{
    int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    char buffer[65536];
    ssize_t got;
    while ((got = read(descriptor, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0)
            bytes.append(buffer, size_t(got));
    close(descriptor);
    return got == 0 && !bytes.empty();
}

}  // namespace

std::string picturesFolder()
{
    std::string output;
    if (!runForOutput({"xdg-user-dir", "PICTURES"}, output))
        return "";
    while (!output.empty() && (output.back() == '\n' || output.back() == '/'))
        output.pop_back();
    std::error_code error;
    if (output.empty() || output.front() != '/' || !fs::is_directory(output, error))
        return "";
    // With no pictures folder set, the command names the home folder itself.
    const char* home = std::getenv("HOME");
    if (home && *home && sameFolder(output, home))
        return "";
    return fs::path(output).lexically_normal().string();
}

std::string keepPicture(const std::string& source, const std::string& folder, std::time_t when, std::string& error)
{
    std::string bytes;
    errno = 0;
    if (!readPicture(source, bytes)) {
        error = "cannot read " + source + (errno ? std::string(": ") + std::strerror(errno) : ": it is empty");
        return "";
    }
    // O_EXCL with O_CREAT takes a new file only: an existing file or a link at the name is refused.
    const int kMostCopies = 100;
    for (int copy = 1; copy <= kMostCopies; ++copy) {
        std::string path = (fs::path(folder) / pictureName(when, copy)).string();
        int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0) {
            error = "cannot make " + path + ": " + std::strerror(errno);
            return "";
        }
        bool written = writeAll(descriptor, bytes.data(), bytes.size());
        bool closed = close(descriptor) == 0;
        if (!written || !closed) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            unlink(path.c_str());
            return "";
        }
        return path;
    }
    error = "every name for the picture in " + folder + " is taken";
    return "";
}
