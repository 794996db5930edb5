// Links planted in the data folder never redirect a write to a file outside it.
#include "FaultCase.h"

#include <picojson.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class PlantedLinks : public FaultCase {
protected:
    void SetUp() override
    {
        FaultCase::SetUp();
        outside = dir + "outside.txt";
        std::ofstream(outside) << kPrecious;
    }

    void plant(const std::string& name) { fs::create_symlink(outside, data + name); }

    // Every blank but the last filled with its answer, as if played that far.
    void playAllButTheLastMass()
    {
        ASSERT_EQ(play(script::openFirstBeginner() + script::move(0) + "quit\n").status, 0);
        const Puzzle& puzzle = firstBeginner();
        picojson::object inputs;
        for (int mass : puzzle.blanks) {
            picojson::object input;
            input["memo"] = picojson::value(picojson::array());
            const bool last = mass == puzzle.blanks.back();
            input["number"] = picojson::value(last ? std::string() : std::string(1, puzzle.answer[mass]));
            inputs[std::to_string(mass)] = picojson::value(input);
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data + "gamedata.db").c_str(), &db), SQLITE_OK);
        const std::string sql = "update question_inputs set inputs = '" + picojson::value(inputs).serialize() +
                                "', histories = '[]', history_point = 0 where id = " + std::to_string(puzzle.id);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    static constexpr const char* kPrecious = "a file outside the game's folder";
    std::string outside;
};

TEST_F(PlantedLinks, SettingsAndTheSharedPictureReplaceTheLinks)
{
    playAllButTheLastMass();
    plant("UserSettings.xml.tmp");
    plant("screenshot.jpg");
    const int last = int(firstBeginner().blanks.size()) - 1;
    const ProgramRun run =
        play(script::openFirstBeginner() + script::move(last) + "wait 1\ntap \"Share\"\nwait 1\nquit\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("host: post 0"), std::string::npos) << "the puzzle was not cleared and shared";

    EXPECT_EQ(readFile(outside), kPrecious);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data + "screenshot.jpg")));
    EXPECT_EQ(readFile(data + "screenshot.jpg").substr(0, 2), "\xff\xd8") << "not a JPEG picture";
    EXPECT_FALSE(fs::exists(fs::symlink_status(data + "UserSettings.xml.tmp")));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data + "UserSettings.xml")));
}

TEST_F(PlantedLinks, TheFirstCopyOfTheDatabaseAndTheSettingsReplaceTheLinks)
{
    fs::create_directories(data);
    plant("gamedata.db.tmp");
    plant("UserSettings.xml");
    EXPECT_EQ(play("quit\n").status, 0);
    EXPECT_EQ(readFile(outside), kPrecious);
    EXPECT_EQ(readFile(data + "gamedata.db"), readFile(NP_RESOURCES_DIR "/gamedata.db"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data + "UserSettings.xml")));
}

}  // namespace
