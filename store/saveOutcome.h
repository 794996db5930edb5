#pragma once

#include <functional>

class DatabaseConnection;

// How a save of the player's progress ended, in the player's terms.
enum class SaveOutcome {
    Saved,
    ReadOnly,       // the folder or the file cannot be written
    DiskFull,       // no room left on the disk
    FolderMissing,  // the data folder is gone, or is no folder
    Busy,           // another program holds the database
    Failed,         // anything else
};

// Hears every progress save (results and inputs). The store still passes no error to its
// callers; whoever shows the player what happened listens here. Empty: nobody listens.
using SaveObserver = std::function<void(SaveOutcome)>;
void setSaveObserver(SaveObserver observer);

// Tells the observer how a save ended: Saved, or why `connection` failed.
void reportSave(bool saved, const DatabaseConnection& connection);
