#pragma once

// The real `numberplace` program, headless from input scripts, against what can go wrong with
// its data folder: the folder shared, full, read-only or gone, the program killed, the files
// damaged or replaced by links. What it leaves is read back with SQLite itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/programRun.h"
#include "support/TemporaryDirectory.h"

// The first beginner question ("No. 1") of the shipped database: its givens and answer.
struct Puzzle {
    int id = 0;
    std::string question;
    std::string answer;
    std::vector<int> blanks;
};
const Puzzle& firstBeginner();

// Script lines.
namespace script {
// From the start to the play screen of the first beginner question.
std::string openFirstBeginner();
// Selects the n-th blank mass of that question and keys its answer: one saved move.
std::string move(int n);
// Moves first .. first + count - 1.
std::string moves(int first, int count);
// A dump to `path`, the run's sign of having come this far.
std::string mark(const std::string& path);
}  // namespace script

// A file system of its own (tmpfs), to be filled up or made read-only; needs root.
class ScratchMount {
public:
    ScratchMount(const std::string& path, const std::string& size);
    ~ScratchMount();
    bool mounted() const { return mounted_; }
    bool remount(const std::string& options);
    // Fills the file system to the last byte with one file, and takes it away again.
    void fill();
    void makeRoom();

private:
    std::string path_;
    bool mounted_ = false;
};

class FaultCase : public testing::Test {
public:
    // The rows of a query, columns joined by "|", read with SQLite on the data folder's file.
    static std::vector<std::string> rows(const std::string& database, const std::string& sql);
    // Every text shown in the dump at `path` (labels, buttons, dialogs, notices).
    static std::vector<std::string> shownTexts(const std::string& dumpPath);

protected:
    void SetUp() override;

    // The program headless on `folder` (the data folder unless given), the script on its input.
    ProgramRun play(const std::string& lines, const std::string& folder = "");
    std::vector<std::string> args(const std::string& folder = "") const;

    // The texts of the notices shown in the dump at `path`.
    static std::vector<std::string> notices(const std::string& dumpPath);
    // Masses of the first beginner question holding a number in its saved inputs; -1 when
    // there is no row.
    int savedNumbers(const std::string& folder = "") const;
    // "ok" when SQLite's integrity check finds nothing.
    static std::string integrity(const std::string& database);
    // Waits (up to a minute) for a file the program writes; for a dump (".json"), until it is whole.
    static bool appears(const std::string& path);

    TemporaryDirectory own;
    std::string dir;   // the test's own directory, ending with "/"
    std::string data;  // the game's data folder in it
};

// The English notice texts.
extern const char* const kNotSavedDiskFull;
extern const char* const kNotSavedReadOnly;
extern const char* const kNotSavedNoFolder;
extern const char* const kAlreadyRunning;
extern const char* const kNothingSavedReadOnly;
extern const char* const kNothingSavedDiskFull;
extern const char* const kRecovered;
