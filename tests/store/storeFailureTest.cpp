#include "StoreTest.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/TableQuestions.h"
#include "store/TableQuestionsData.h"
#include "store/progressReset.h"
#include "store/savedMove.h"
#include "store/withDatabase.h"

namespace {

using Clock = std::chrono::steady_clock;

// Every store operation on a database that cannot serve it: each says it failed, with the
// kind expected, nothing thrown, and the file left as it was.
void expectEveryOperationFails(StoreFailure failure)
{
    const std::string text = "{}";
    testing::internal::CaptureStderr();
    const StoreOutcome outcomes[] = {
        TableQuestions::getQuestion(1).outcome(),
        TableQuestions::getCount("beginner").outcome(),
        TableQuestions::getQuestionResults("beginner").outcome(),
        TableQuestionsData::getQuestionData("beginner").outcome(),
        TableQuestionResults::findOneById(1).outcome(),
        TableQuestionInputs::findOneById(1).outcome(),
        TableQuestions::addQuestion(1, "beginner"),
        TableQuestions::deleteQuestions("beginner"),
        TableQuestionResults::update(1, 10, 1),
        TableQuestionInputs::update(1, "{}", "[]", "{}", 0),
        saveMove({.id = 1, .time = 10, .status = 1, .inputs = text, .histories = text, .checks = text}),
        TableQuestionResults::deleteRecord(1),
        TableQuestionInputs::deleteRecord(1),
        TableQuestionResults::deleteAll(),
        TableQuestionInputs::deleteAll(),
        resetProgress(1),
        resetAllProgress(),
    };
    const std::string messages = testing::internal::GetCapturedStderr();
    for (size_t i = 0; i < std::size(outcomes); ++i) {
        EXPECT_FALSE(outcomes[i].ok()) << "operation " << i;
        EXPECT_EQ(outcomes[i].failure(), failure) << "operation " << i << ": " << outcomes[i].message();
        EXPECT_FALSE(outcomes[i].message().empty()) << "operation " << i;
    }
    EXPECT_NE(messages.find("store: "), std::string::npos);  // said, not swallowed
    EXPECT_THROW(TableQuestions::getCount("beginner").value(), std::runtime_error) << "a failure read as data";
}

TEST(StoreFailure, MissingDatabaseFailsAndIsNotCreated)
{
    TemporaryDirectory directory;
    DatabaseExtra::setPlaces(directory.path(), "");
    expectEveryOperationFails(StoreFailure::Failed);
    EXPECT_FALSE(std::filesystem::exists(DatabaseExtra::getDbPath()));
}

TEST(StoreFailure, AFileReplacedByGarbageIsDamagedAndLeftAsItIs)
{
    TemporaryDirectory directory;
    DatabaseExtra::setPlaces(directory.path(), "");
    const std::string garbage(8192, '\x5a');
    std::ofstream(DatabaseExtra::getDbPath(), std::ios::binary) << garbage;
    expectEveryOperationFails(StoreFailure::Damaged);
    EXPECT_EQ(fileBytes(DatabaseExtra::getDbPath()), garbage);
}

TEST(StoreFailure, DatabaseWithoutTables)
{
    TemporaryDirectory directory;
    DatabaseExtra::setPlaces(directory.path(), "");
    sqlRows(DatabaseExtra::getDbPath(), "PRAGMA user_version = 1");
    expectEveryOperationFails(StoreFailure::Failed);
}

class HeldDatabase : public StoreTest {
protected:
    // Another program's connection that holds the whole file: in exclusive locking mode its
    // first read takes a lock that no reader gets past until it closes.
    void holdExclusively()
    {
        ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
    }
    void release()
    {
        sqlite3_close(holder);
        holder = nullptr;
    }
    void TearDown() override { release(); }

    sqlite3* holder = nullptr;
};

// A read that meets the lock for longer than the lock wait fails as "busy": the question played
// before is never taken for one never played, and its row is still there afterwards.
TEST_F(HeldDatabase, AReadPastTheLockWaitSaysBusyNotEmpty)
{
    holdExclusively();
    testing::internal::CaptureStderr();
    const auto start = Clock::now();
    const Read<QuestionProgress> progress = TableQuestionInputs::findOneById(2);
    const auto waited = Clock::now() - start;
    const StoreOutcome save = TableQuestionResults::update(2, 99, 1);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(progress.ok());
    EXPECT_EQ(progress.outcome().failure(), StoreFailure::Busy);
    EXPECT_NE(progress.outcome().message().find("locked"), std::string::npos) << progress.outcome().message();
    EXPECT_GE(waited, std::chrono::milliseconds(busyTimeoutMilliseconds - 100)) << "gave up before the lock wait";
    EXPECT_EQ(save.failure(), StoreFailure::Busy);

    release();
    EXPECT_EQ(TableQuestionInputs::findOneById(2).value().inputs, "{\"2\":1}");
    EXPECT_EQ(sql("SELECT * FROM question_results WHERE id = 2"), std::vector<std::string>{"2|30|1"});
}

// A lock held for a moment (a backup tool's read, a checkpoint) is waited for: the save goes
// through. With no lock wait it would fail at once.
TEST_F(HeldDatabase, ALockHeldForAMomentIsWaitedFor)
{
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread releaser([writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
    });
    const StoreOutcome saved = TableQuestionResults::update(2, 31, 1);
    releaser.join();
    sqlite3_close(writer);
    EXPECT_TRUE(saved.ok()) << saved.message();
    EXPECT_EQ(sql("SELECT time FROM question_results WHERE id = 2"), std::vector<std::string>{"31"});
}

// A page of the table damaged on the disk: the read says so, it does not hand out less.
TEST_F(HeldDatabase, ADamagedPageFailsTheReadThatMeetsIt)
{
    std::string history(20000, 'h');
    ASSERT_TRUE(TableQuestionInputs::update(3, "{}", history, "{}", 0).ok());
    sql("PRAGMA wal_checkpoint(TRUNCATE)");
    DatabaseExtra::setPlaces(directory.path(), "");  // nothing of the store stays open on the file
    const std::vector<std::string> pages = sql("SELECT rootpage FROM sqlite_master WHERE name = 'question_inputs'");
    ASSERT_EQ(pages.size(), 1u);
    const long pageSize = std::stol(sql("PRAGMA page_size").at(0));
    const long root = std::stol(pages[0]);
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp((root - 1) * pageSize);
        const std::string wreck(static_cast<size_t>(pageSize), '\xff');
        file.write(wreck.data(), static_cast<std::streamsize>(wreck.size()));
    }
    testing::internal::CaptureStderr();
    const Read<QuestionProgress> progress = TableQuestionInputs::findOneById(3);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(progress.ok());
    EXPECT_EQ(progress.outcome().failure(), StoreFailure::Damaged) << progress.outcome().message();
}

// What the file system raises is a failed operation; a caller's own fault (a failed read asked
// for its value) is no failed save and goes on up.
TEST(StoreFailure, OnlyTheFileSystemsErrorsBecomeFailures)
{
    TemporaryDirectory directory;
    DatabaseExtra::setPlaces(directory.path(), "");
    createGameDatabase(DatabaseExtra::getDbPath());
    testing::internal::CaptureStderr();
    const StoreOutcome raised = withDatabase([](DatabaseConnection&) -> StoreOutcome {
        throw std::filesystem::filesystem_error("cannot look", std::make_error_code(std::errc::io_error));
    });
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(raised.failure(), StoreFailure::Failed);
    const Read<int> unread(StoreOutcome::failed(StoreFailure::Busy, "held"));
    EXPECT_THROW((void)withDatabase([&](DatabaseConnection&) -> StoreOutcome {
                     (void)unread.value();
                     return StoreOutcome::done();
                 }),
                 std::runtime_error);
}

}  // namespace
