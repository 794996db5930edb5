#include "store/DatabaseRepair.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestDatabase.h"
#include "noHardLinks.h"
#include "store/DatabaseExtra.h"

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
                "INSERT INTO questions (type, question_data_id) VALUES ('expert_c', 480);"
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
    testing::internal::GetCapturedStderr();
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
    EXPECT_EQ(sqlRows(path, "SELECT type, question_data_id FROM questions WHERE type LIKE '%\\_c' ESCAPE '\\'"),
              std::vector<std::string>{"expert_c|480"});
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

}  // namespace
