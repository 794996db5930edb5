#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Finds packaged assets and owns the writable directory.
//
// A relative name is looked up under the resource root in each search path in turn and then
// in the root itself: with the search path "hd", "button.png" is "<root>/hd/button.png" if that
// exists, else "<root>/button.png". An absolute path stands for itself.
class FileUtils {
public:
    static FileUtils& getInstance();

    // The packaged-asset root, given by the host (until then, the current directory).
    void setResourceRoot(const std::string& directory);
    const std::string& getResourceRoot() const { return resourceRoot_; }
    void setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Where the game may write: the directory set by the host (until then, the current
    // directory). Always absolute, ends with "/", and is created (with its parents) on first use.
    std::string getWritablePath();
    void setWritablePath(const std::string& directory);

    // The desktop's folder for an application's data, by the XDG rules: "$XDG_DATA_HOME/<name>/"
    // when that variable holds an absolute path (a relative one is ignored), else
    // "<home>/.local/share/<name>/", the home being $HOME or, when HOME is unset or empty, the
    // account's home in the password database.
    static std::string userDataDirectory(const std::string& applicationFolder);

    // The full path of an existing file, or "" when there is none.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // The whole file (empty when missing or unreadable).
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;

    // Replaces the file at `fullPath` so that a crash leaves either the old or the new content:
    // writes a freshly made "<path>.tmp", syncs it to disk, renames it over the file and syncs
    // the directory. A symbolic link at either name is replaced, never written through.
    static bool replaceFileAtomically(const std::string& fullPath, std::string_view content);

private:
    FileUtils();
    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    bool writableCreated_ = false;
};

}  // namespace engine
