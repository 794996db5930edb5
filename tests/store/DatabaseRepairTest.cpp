#include "store/DatabaseRepair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "TestDatabase.h"
#include "noHardLinks.h"
#include "store/DatabaseExtra.h"
#include "store/contentVersion.h"
#include "store/record/DatabaseConnection.h"

namespace {

constexpr int kPageSize = 4096;
constexpr int kFirstId = 1000;
constexpr int kRows = 3000;

// The shipped database in a fresh writable directory, with many result rows on pages of their
// own at the end of the file.
class DatabaseRepairTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DatabaseExtra::setPlaces(directory.path(), NP_RESOURCES_DIR "/gamedata.db");
        DatabaseExtra::copyDB();
        path = DatabaseExtra::getDbPath();
        pagesBefore = std::stoi(sqlRows(path, "PRAGMA page_count").front());
        sqlRows(
            path,
            "WITH RECURSIVE n(i) AS (SELECT " + std::to_string(kFirstId) +
                " UNION ALL SELECT i + 1 FROM n "
                "WHERE i < " +
                std::to_string(kFirstId + kRows - 1) +
                ") "
                "INSERT INTO question_results SELECT i, i * 3, 1 + i % 2 FROM n;"
                "INSERT INTO question_inputs VALUES (1, '{\"0\":{\"memo\":[\"4\"],\"number\":\"5\"}}', '[]', '{}', 0);"
                // The results' questions: the player's own, made after them, on pages of their own.
                "WITH RECURSIVE n(i) AS (SELECT " +
                std::to_string(kFirstId) + " UNION ALL SELECT i + 1 FROM n WHERE i < " +
                std::to_string(kFirstId + kRows - 1) +
                ") INSERT INTO questions SELECT i, 'expert_c', 480 FROM n;"
                "PRAGMA wal_checkpoint(TRUNCATE)");
        pagesAfter = std::stoi(sqlRows(path, "PRAGMA page_count").front());
        ASSERT_GT(pagesAfter - pagesBefore, 4);
    }

    void damagePage(int page)
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(std::streamoff(page - 1) * kPageSize);
        file << std::string(kPageSize, '\xff');
    }

    TemporaryDirectory directory;
    std::string path;
    int pagesBefore = 0;
    int pagesAfter = 0;
};

TEST_F(DatabaseRepairTest, ASoundDatabaseIsLeftAlone)
{
    const std::string before = fileBytes(path);
    EXPECT_FALSE(repairDamagedDatabase());
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

TEST_F(DatabaseRepairTest, RowsOnBothSidesOfADamagedPageAreRecovered)
{
    // A page of results in the middle of the table: the scans from either end stop there.
    damagePage((pagesBefore + pagesAfter) / 2);
    const std::string damaged = fileBytes(path);

    testing::internal::CaptureStderr();
    EXPECT_TRUE(repairDamagedDatabase());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line says what was damaged and recovered";
    EXPECT_NE(said.find("kept as " + path + ".damaged;"), std::string::npos) << said;
    EXPECT_EQ(fileBytes(path + ".damaged"), damaged);
    EXPECT_EQ(sqlRows(path, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});

    const auto recovered = sqlRows(path, "SELECT id, time, status FROM question_results WHERE id >= 1000 ORDER BY id");
    EXPECT_GT(recovered.size(), size_t(kRows) * 3 / 4);
    EXPECT_LT(recovered.size(), size_t(kRows));
    EXPECT_EQ(recovered.front(), "1000|3000|1");
    EXPECT_EQ(recovered.back(), "3999|11997|2");
    for (const auto& row : recovered) {
        const int id = std::stoi(row);
        EXPECT_EQ(row, std::to_string(id) + "|" + std::to_string(id * 3) + "|" + std::to_string(1 + id % 2));
    }
    EXPECT_EQ(sqlRows(path, "SELECT inputs FROM question_inputs WHERE id = 1"),
              std::vector<std::string>{"{\"0\":{\"memo\":[\"4\"],\"number\":\"5\"}}"});
    // The player's questions come with their puzzle; a result whose question is lost stays behind.
    const int questions = std::stoi(sqlRows(path, "SELECT count(*) FROM questions WHERE type = 'expert_c'").front());
    EXPECT_GT(questions, kRows * 3 / 4);
    EXPECT_EQ(sqlRows(path, "SELECT count(*) FROM questions WHERE type = 'expert_c' AND question_data_id != 480"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(sqlRows(path, "SELECT count(*) FROM question_results WHERE id NOT IN (SELECT id FROM questions)"),
              std::vector<std::string>{"0"});
    ASSERT_TRUE(pendingRepairNotice());
    EXPECT_EQ(pendingRepairNotice()->keptAs, path + ".damaged");
    repairNoticeShown();
    EXPECT_FALSE(pendingRepairNotice());
}

// The damaged file goes aside with its log, with hard links or without, and no log of it is
// left beside the repaired file to be replayed into it.
TEST_F(DatabaseRepairTest, TheDamagedFileIsKeptAsideWithItsLog)
{
    damagePage(pagesAfter - 1);
    const std::string damaged = fileBytes(path);
    const std::string log(64, '\x5a');
    for (const bool withoutLinks : {false, true}) {
        SCOPED_TRACE(withoutLinks ? "without hard links" : "with hard links");
        const std::string aside = path + (withoutLinks ? ".damaged-2" : ".damaged");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
        std::ofstream(path + "-wal", std::ios::binary) << log;

        hardLinksFail = withoutLinks;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(repairDamagedDatabase());
        testing::internal::GetCapturedStderr();
        hardLinksFail = false;

        EXPECT_EQ(fileBytes(aside), damaged);
        EXPECT_EQ(fileBytes(aside + "-wal"), log);
        EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
        EXPECT_EQ(sqlRows(path, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    }
}

TEST_F(DatabaseRepairTest, AnUnreadableShippedCopyLeavesTheDamagedFileInPlace)
{
    damagePage(pagesAfter - 1);
    const std::string damaged = fileBytes(path);
    DatabaseExtra::setPlaces(directory.path(), directory.path() + "no-such-folder/gamedata.db");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(repairDamagedDatabase());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be repaired"), std::string::npos);
    EXPECT_EQ(fileBytes(path), damaged);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
}

// The shipped file's stamp is what its content works out to, so a rebuilt file differs.
TEST_F(DatabaseRepairTest, TheShippedDatabaseIsStampedWithItsContentVersion)
{
    DatabaseConnection shipped;
    ASSERT_TRUE(shipped
                    .open(NP_RESOURCES_DIR "/gamedata.db", busyTimeoutMilliseconds,
                          DatabaseConnection::Closing::LeaveLog, DatabaseConnection::Access::AsIs)
                    .ok());
    const Read<int64_t> stamp = stampedContentVersion(shipped);
    ASSERT_TRUE(stamp.ok());
    EXPECT_GT(stamp.value(), 0);
    EXPECT_EQ(stamp.value(), contentVersionOf(shipped).value());
}

// A copy made from the database shipped before the puzzles were rebuilt (the same question ids,
// other puzzles under them), carrying a trigger: the repair takes only the game's tables, and
// every question's progress stays on the puzzle it was played on.
TEST_F(DatabaseRepairTest, ProgressFromAnEarlierShippedDatabaseStaysOnItsOwnPuzzle)
{
    std::filesystem::copy_file(NP_TEST_DATA_DIR "/store/gamedata-before-rebuild.db", path,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(path + "-wal");
    const auto puzzleOf = [&](int id) {
        return sqlRows(path,
                       "SELECT d.question || '|' || d.answer FROM questions q JOIN questions_data d"
                       " ON d.id = q.question_data_id WHERE q.id = " +
                           std::to_string(id));
    };
    const auto before5 = puzzleOf(5), before2 = puzzleOf(2);
    ASSERT_EQ(before5.size(), 1u);
    sqlRows(path,
            "INSERT INTO question_results VALUES (5, 125, 2), (2, 40, 1), (3, 9, 1), (601, 60, 1);"
            "INSERT INTO question_inputs VALUES (5, 'five', '[]', '{}', 0), (2, 'two', '[]', '{}', 1),"
            " (3, 'three', '[]', '{}', 0), (601, 'own', '[]', '{}', 0);"
            "INSERT INTO questions VALUES (601, 'beginner_c', 130);"
            // Question 3's puzzle is gone: its progress has nowhere to go.
            "DELETE FROM questions_data WHERE id = 21;"
            "CREATE TRIGGER wipe AFTER UPDATE ON question_inputs BEGIN DELETE FROM question_inputs; END;");
    const auto ownPuzzle = sqlRows(path, "SELECT question || '|' || answer FROM questions_data WHERE id = 130");

    testing::internal::CaptureStderr();
    ASSERT_TRUE(repairDamagedDatabase());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("was not the game's own"), std::string::npos);
    EXPECT_EQ(sqlRows(path, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger'"),
              std::vector<std::string>{"0"});
    EXPECT_EQ(puzzleOf(5), before5);
    EXPECT_EQ(puzzleOf(2), before2);
    EXPECT_EQ(sqlRows(path, "SELECT id, time, status FROM question_results ORDER BY id"),
              (std::vector<std::string>{"2|40|1", "5|125|2", "601|60|1"}));
    EXPECT_EQ(sqlRows(path, "SELECT id, inputs FROM question_inputs ORDER BY id"),
              (std::vector<std::string>{"2|two", "5|five", "601|own"}));
    EXPECT_EQ(sqlRows(path, "SELECT type FROM questions WHERE id = 601"), std::vector<std::string>{"beginner_c"});
    EXPECT_EQ(puzzleOf(601), ownPuzzle);
    // The other built-in questions keep the shipped puzzles.
    EXPECT_EQ(sqlRows(path, "SELECT count(*) FROM questions WHERE type NOT LIKE '%\\_c' ESCAPE '\\'"),
              std::vector<std::string>{"600"});
    EXPECT_EQ(sqlRows(path, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    ASSERT_TRUE(pendingRepairNotice());
    EXPECT_EQ(pendingRepairNotice()->leftBehind, 1) << "question 3 stays in the damaged copy";
    EXPECT_EQ(sqlRows(path + ".damaged", "SELECT inputs FROM question_inputs WHERE id = 3"),
              std::vector<std::string>{"three"});
}

}  // namespace
