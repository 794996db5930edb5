#include "StoreTest.h"

#include <filesystem>
#include <fstream>

#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/TableQuestions.h"
#include "store/TableQuestionsData.h"

namespace {

// Every store operation on a database that cannot serve it: empty results, nothing thrown,
// no crash, and the file left as it was.
void expectEveryOperationQuietlyEmpty()
{
    testing::internal::CaptureStderr();
    EXPECT_TRUE(TableQuestions::getQuestion(1).empty());
    EXPECT_EQ(TableQuestions::getCount("beginner"), (std::vector<int>{0, 0}));
    EXPECT_TRUE(TableQuestions::getQuestionResults("beginner").empty());
    EXPECT_TRUE(TableQuestionsData::getQuestionData("beginner").empty());
    EXPECT_TRUE(TableQuestionResults::findOneById(1).empty());
    EXPECT_TRUE(TableQuestionInputs::findOneById(1).empty());
    TableQuestions::addQuestion(1, "beginner");
    TableQuestions::deleteQuestions("beginner");
    TableQuestionResults::update(1, 10, 1);
    TableQuestionInputs::update(1, "{}", "[]", "{}", 0);
    TableQuestionResults::deleteRecord(1);
    TableQuestionInputs::deleteRecord(1);
    TableQuestionResults::deleteAll();
    TableQuestionInputs::deleteAll();
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("store: "), std::string::npos);  // said, not swallowed
}

TEST(StoreFailure, MissingDatabaseIsNotCreated)
{
    TemporaryDirectory directory;
    DatabaseExtra::setPlaces(directory.path(), "");
    expectEveryOperationQuietlyEmpty();
    EXPECT_FALSE(std::filesystem::exists(DatabaseExtra::getDbPath()));
}

TEST(StoreFailure, DamagedDatabaseIsLeftAsItIs)
{
    TemporaryDirectory directory;
    DatabaseExtra::setPlaces(directory.path(), "");
    const std::string garbage(8192, '\x5a');
    std::ofstream(DatabaseExtra::getDbPath(), std::ios::binary) << garbage;
    expectEveryOperationQuietlyEmpty();
    EXPECT_EQ(fileBytes(DatabaseExtra::getDbPath()), garbage);
}

TEST(StoreFailure, DatabaseWithoutTables)
{
    TemporaryDirectory directory;
    DatabaseExtra::setPlaces(directory.path(), "");
    sqlRows(DatabaseExtra::getDbPath(), "PRAGMA user_version = 1");
    expectEveryOperationQuietlyEmpty();
}

}  // namespace
