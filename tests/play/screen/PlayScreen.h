#pragma once

#include "host/HeadlessGame.h"
#include "play/rules/samplePuzzle.h"
#include "play/screen/NumberPlaceLayer.h"
#include "shell/sceneSwitching.h"
#include "store/gameSchema.h"
#include "support/TemporaryDirectory.h"
#include "support/massTap.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The real game, headless, with a database of our own in its writable directory, and the play
// screen opened straight from its scene (as the question list would). Touches go through the
// input-script commands of the host harness; rows are read back from the real file.
class PlayScreen : public testing::Test {
public:
    // Selects a mass and presses a number key: number keys act on touch down.
    static std::string enter(int mass, int number)
    {
        return tapMass(mass) + "tap @Button_" + std::to_string(number) + "\n";
    }

protected:
    static constexpr int kQuestionId = 7;

    struct Question {
        int id;
        std::string question;
        std::string answer;
    };

    void SetUp() override { startGame({{kQuestionId, samplePuzzle::kQuestion, samplePuzzle::kAnswer}}); }

    void TearDown() override
    {
        game.reset();
        folder.reset();
    }

    // A fresh writable directory holding a database with these questions (all "beginner").
    void startGame(const std::vector<Question>& questions)
    {
        folder.emplace();
        directory = folder->path();
        std::string sql = gameSchemaScript();
        for (const Question& q : questions) {
            const std::string id = std::to_string(q.id);
            sql +=
                "insert into questions_data values (" + id + ", 'beginner', '" + q.question + "', '" + q.answer + "');";
            sql += "insert into questions values (" + id + ", 'beginner', " + id + ");";
        }
        execute(sql);
        HostOptions options;
        options.writableDir = directory;
        options.language = "en";
        game.emplace(options);
        game->run("wait 1");
    }

    // Opens the play screen of a question, as the question list does, and waits out the fade.
    void open(int questionId = kQuestionId)
    {
        category_t category;
        category.type = "beginner";
        category.name = "Beginner";
        replaceScene(NumberPlaceLayer::createScene(category, questionId, 3));
        game->run("wait 0.6");
    }

    // Closes the game as the window does and starts it again on the same files.
    void restartGame()
    {
        game.reset();
        HostOptions options;
        options.writableDir = directory;
        options.language = "en";
        game.emplace(options);
        game->run("wait 1");
    }

    NumberPlaceLayer* screen() const
    {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene)
            return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<NumberPlaceLayer*>(child))
                return layer;
        }
        return nullptr;
    }

    void run(const std::string& script) { game->runScript(script); }

    // One row of a table as column name to text ("NULL" for a null), empty when there is none.
    std::map<std::string, std::string> row(const std::string& table, int id = kQuestionId) const
    {
        std::map<std::string, std::string> values;
        sqlite3* db = nullptr;
        sqlite3_open((directory + "gamedata.db").c_str(), &db);
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "select * from " + table + " where id = " + std::to_string(id);
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const unsigned char* text = sqlite3_column_text(statement, column);
                values[sqlite3_column_name(statement, column)] = text ? reinterpret_cast<const char*>(text) : "NULL";
            }
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return values;
    }

    void execute(const std::string& sql) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((directory + "gamedata.db").c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // Every node of the running scene's dump with this name.
    std::vector<picojson::object> dumped(const std::string& name) const
    {
        std::vector<picojson::object> found;
        const picojson::value dump = game->dump();
        for (const picojson::value& node : dump.get("nodes").get<picojson::array>()) {
            if (node.get("name").to_str() == name)
                found.push_back(node.get<picojson::object>());
        }
        return found;
    }
    // The shown dumped nodes that show this text.
    std::vector<picojson::object> shownWithText(const std::string& text) const
    {
        std::vector<picojson::object> found;
        const picojson::value dump = game->dump();
        for (const picojson::value& node : dump.get("nodes").get<picojson::array>()) {
            if (node.get("shown").get<bool>() && node.get("text").to_str() == text) {
                found.push_back(node.get<picojson::object>());
            }
        }
        return found;
    }

    // Saved progress of a question being played: these numbers entered, `time` seconds played.
    void saveProgress(const std::string& inputsText, int time, const std::string& histories = "[]", int point = 0)
    {
        execute("insert into question_results values (" + std::to_string(kQuestionId) + ", " + std::to_string(time) +
                ", 1); insert into question_inputs values (" + std::to_string(kQuestionId) + ", '" + inputsText +
                "', '" + histories +
                "', '{\"1\":0,\"2\":0,\"3\":0,\"4\":0,\"5\":0,\"6\":0,\"7\":0,"
                "\"8\":0,\"9\":0}', " +
                std::to_string(point) + ");");
    }

    std::optional<TemporaryDirectory> folder;
    std::string directory;
    std::optional<HeadlessGame> game;
};
