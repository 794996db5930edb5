#pragma once

#include <string>

// One game per writable folder: an advisory lock on "numberplace.lock" in the folder, held
// while the object lives (for the program, its whole run). Two games on one folder would
// each save over the other's moves.
class FolderLock {
public:
    // Takes the lock on `folder` (ending with "/"). A folder where no lock file can be made
    // or opened (read-only, missing) is played without one: nothing else can save there
    // either, and the game says so at its first save.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // True when another game holds the folder.
    bool heldElsewhere() const { return heldElsewhere_; }

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
};
