#include "FaultCase.h"

#include <fcntl.h>
#include <picojson.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

const char* const kNotSavedDiskFull = "This move was not saved: the disk is full.";
const char* const kNotSavedReadOnly = "This move was not saved: the game's data folder is read-only.";
const char* const kNotSavedNoFolder = "This move was not saved: the game's data folder is missing.";
const char* const kAlreadyRunning = "NumberPlace is already open with this data folder. Please use that window.";
const char* const kNothingSavedReadOnly =
    "Your games are shown, but nothing can be saved: the game's data folder is read-only.";
const char* const kNothingSavedDiskFull = "Your games are shown, but nothing can be saved: the disk is full.";
const char* const kRecovered = "Your saved games were damaged. Everything that could be read has been restored.";

namespace {

constexpr float kBoardTop = 508;
constexpr float kMass = 320.0f / 9;

}  // namespace

const Puzzle& firstBeginner()
{
    static const Puzzle puzzle = [] {
        Puzzle found;
        const auto row = FaultCase::rows("file:" NP_RESOURCES_DIR "/gamedata.db?immutable=1",
                                         "select q.id, d.question, d.answer from questions q join questions_data d on "
                                         "d.id = q.question_data_id where q.type = 'beginner' order by q.id limit 1");
        if (row.size() == 1) {
            const std::string& line = row.front();
            const size_t first = line.find('|');
            found.id = std::stoi(line.substr(0, first));
            found.question = line.substr(first + 1, 81);
            found.answer = line.substr(first + 83, 81);
        }
        for (int mass = 0; mass < int(found.question.size()); ++mass) {
            if (found.question[mass] == '0')
                found.blanks.push_back(mass);
        }
        return found;
    }();
    return puzzle;
}

namespace script {

std::string openFirstBeginner()
{
    // The Beginner row of the category list, then "No. 1", each past its fade.
    return "wait 1\ntap 160 443\nwait 1\ntap 160 484\nwait 1.5\n";
}

std::string move(int n)
{
    const Puzzle& puzzle = firstBeginner();
    const int mass = puzzle.blanks.at(size_t(n) % puzzle.blanks.size());
    const float x = (float(mass % 9) + 0.5f) * kMass;
    const float y = kBoardTop - (float(mass / 9) + 0.5f) * kMass;
    return "tap " + std::to_string(x) + " " + std::to_string(y) + "\ntap @Button_" + puzzle.answer[mass] + "\n";
}

std::string moves(int first, int count)
{
    std::string lines;
    for (int n = first; n < first + count; ++n)
        lines += move(n);
    return lines;
}

std::string mark(const std::string& path) { return "dump " + path + "\n"; }

}  // namespace script

ScratchMount::ScratchMount(const std::string& path, const std::string& size) : path_(path)
{
    std::filesystem::create_directories(path);
    mounted_ = ::mount("tmpfs", path.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
}

ScratchMount::~ScratchMount()
{
    if (mounted_)
        ::umount2(path_.c_str(), MNT_DETACH);
}

bool ScratchMount::remount(const std::string& options)
{
    const unsigned long flags = MS_REMOUNT | (options == "ro" ? MS_RDONLY : 0);
    return ::mount("tmpfs", path_.c_str(), "tmpfs", flags, nullptr) == 0;
}

void ScratchMount::fill()
{
    const int fd = ::open((path_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {}
    while (::write(fd, block.data(), 1) > 0) {}
    ::close(fd);
}

void ScratchMount::makeRoom() { std::filesystem::remove(path_ + "/filler"); }

void FaultCase::SetUp()
{
    ASSERT_EQ(firstBeginner().question.size(), 81u);
    dir = own.path();
    data = dir + "data/";
}

std::vector<std::string> FaultCase::args(const std::string& folder) const
{
    return {"--headless", "--lang", "en", "--writable-dir", folder.empty() ? data : folder, "--script", "-"};
}

ProgramRun FaultCase::play(const std::string& lines, const std::string& folder)
{
    return runNumberplace(args(folder), lines, dir);
}

namespace {

// The texts of the shown nodes of the dump at `path`, of those named `name` ("" for any).
std::vector<std::string> shownTextsOf(const std::string& dumpPath, const std::string& name)
{
    picojson::value dump;
    picojson::parse(dump, readFile(dumpPath));
    std::vector<std::string> texts;
    if (!dump.is<picojson::object>())
        return texts;
    for (const auto& node : dump.get("nodes").get<picojson::array>()) {
        const std::string text = node.get("text").to_str();
        if (node.get("shown").get<bool>() && !text.empty() && (name.empty() || node.get("name").to_str() == name))
            texts.push_back(text);
    }
    return texts;
}

}  // namespace

std::vector<std::string> FaultCase::notices(const std::string& dumpPath)
{
    return shownTextsOf(dumpPath, "playerNoticeText");
}

std::vector<std::string> FaultCase::shownTexts(const std::string& dumpPath) { return shownTextsOf(dumpPath, ""); }

int FaultCase::savedNumbers(const std::string& folder) const
{
    const auto inputs = rows((folder.empty() ? data : folder) + "gamedata.db",
                             "select inputs from question_inputs where id = " + std::to_string(firstBeginner().id));
    if (inputs.empty())
        return -1;
    picojson::value parsed;
    picojson::parse(parsed, inputs.front());
    int numbers = 0;
    if (parsed.is<picojson::object>()) {
        for (const auto& [mass, input] : parsed.get<picojson::object>()) {
            if (input.is<picojson::object>() && !input.get("number").to_str().empty())
                ++numbers;
        }
    }
    return numbers;
}

std::vector<std::string> FaultCase::rows(const std::string& database, const std::string& sql)
{
    std::vector<std::string> found;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr);
        while (query && sqlite3_step(query) == SQLITE_ROW) {
            std::string line;
            for (int i = 0; i < sqlite3_column_count(query); ++i) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, i));
                line += (i ? "|" : "") + std::string(text ? text : "null");
            }
            found.push_back(line);
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return found;
}

std::string FaultCase::integrity(const std::string& database)
{
    const auto verdict = rows(database, "PRAGMA integrity_check");
    return verdict.size() == 1 ? verdict.front() : "damaged";
}

// A dump is there once it is whole: the program may still be writing it when its name appears.
bool FaultCase::appears(const std::string& path)
{
    const bool dump = path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0;
    const auto whole = [&] {
        if (!std::filesystem::exists(path))
            return false;
        picojson::value parsed;
        return !dump || picojson::parse(parsed, readFile(path)).empty();
    };
    for (int tries = 0; tries < 600 && !whole(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return whole();
}
