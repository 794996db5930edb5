// One move on a puzzle whose history is already long, two ways: the play session's move with
// both saved rows and no engine running, and the same move end to end on the real game,
// headless (the touch down on a number key, the rules, the board, the undo step and the rows).
#include "engine/core/Director.h"
#include "host/HeadlessGame.h"
#include "play/records/PlayRecords.h"
#include "play/rules/PlaySession.h"
#include "play/screen/NumberPlaceLayer.h"
#include "shell/sceneSwitching.h"
#include "store/DatabaseExtra.h"
#include "store/gameSchema.h"
#include "support/TemporaryDirectory.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

const std::string kQuestion = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
const std::string kAnswer = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
constexpr int kQuestionId = 1;

// A history of `steps` memo toggles on mass 2, all applied.
std::string longHistory(int steps)
{
    std::string text = "[";
    for (int step = 0; step < steps; ++step) {
        text += step ? "," : "";
        text += step % 2 ? R"([{"newNumber":[],"oldNumber":["1"],"selectMass":"2"}])"
                         : R"([{"newNumber":["1"],"oldNumber":[],"selectMass":"2"}])";
    }
    return text + "]";
}

void writeDatabase(const std::string& path, int historySteps)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    const std::string sql = gameSchemaScript() + "insert into questions_data values (1, 'beginner', '" + kQuestion +
                            "', '" + kAnswer +
                            "');"
                            "insert into questions values (1, 'beginner', 1);"
                            "insert into question_results values (1, 300, 1);"
                            "insert into question_inputs values (1, '{}', '" +
                            longHistory(historySteps) + "', '{}', " + std::to_string(historySteps) + ");";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Keys 1 and 2 in turn into mass 2, each move saved as play saves it.
void BM_SessionMoveWithLongHistory(benchmark::State& state)
{
    const int historySteps = static_cast<int>(state.range(0));
    TemporaryDirectory directory;
    writeDatabase(directory.path() + "gamedata.db", historySteps);
    DatabaseExtra::setPlaces(directory.path(), "");
    PlayRecords records;
    PlaySession session(records, kQuestionId);
    int move = 0;
    for (auto _ : state) {
        session.inputNumber(2, 1 + move++ % 2);
    }
    state.counters["history"] = historySteps;
}

void touchDownOnKey(engine::Director* director, engine::Vec2 key)
{
    director->injectTouch(engine::TouchPhase::Began, key);
    director->injectTouch(engine::TouchPhase::Ended, key);
}

void BM_MoveWithLongHistory(benchmark::State& state)
{
    const int historySteps = static_cast<int>(state.range(0));
    TemporaryDirectory directory;
    writeDatabase(directory.path() + "gamedata.db", historySteps);
    {
        HostOptions options;
        options.writableDir = directory.path();
        options.language = "en";
        HeadlessGame game(options);
        game.run("wait 1");
        category_t category;
        category.type = "beginner";
        category.name = "Beginner";
        engine::Director* director = engine::Director::getInstance();
        replaceScene(NumberPlaceLayer::createScene(category, kQuestionId, 0));
        game.runScript("wait 1\ntap 88.9 490.2");            // selects mass 2
        const engine::Vec2 keys[] = {{34, 124}, {97, 124}};  // keys 1 and 2, in turn
        int move = 0;
        for (auto _ : state) {
            touchDownOnKey(director, keys[move++ % 2]);
        }
        state.counters["history"] = historySteps;
    }
}

}  // namespace

BENCHMARK(BM_SessionMoveWithLongHistory)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveWithLongHistory)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
