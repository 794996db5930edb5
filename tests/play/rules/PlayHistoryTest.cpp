#include "play/rules/PlayHistory.h"
#include "play/rules/playJson.h"
#include "play/rules/samplePuzzle.h"

#include <gtest/gtest.h>

namespace {

PuzzleInputs puzzleOf(const std::string& question)
{
    PuzzleInputs puzzle;
    puzzle.setQuestion(question, samplePuzzle::kAnswer);
    return puzzle;
}

}  // namespace

TEST(PlayHistory, RepairDropsWhatCannotBeReplayedAndKeepsThePoint)
{
    const std::string good = R"([{"newNumber":"1","oldNumber":[],"selectMass":"2"}])";
    struct Case {
        std::string stored;
        int point;
        std::string expected;
        int expectedPoint;
    };
    const Case cases[] = {
        {"[" + good + "," + good + "]", 2, "[" + good + "," + good + "]", 2},
        {"[7," + good + "]", 2, "[" + good + "]", 1},
        {"[" + good + ",[5,\"x\"]]", 1, "[" + good + "]", 1},
        {R"([[{"newNumber":1,"oldNumber":[],"selectMass":"2"}]])", 1, "[]", 0},
        {R"([[{"newNumber":"1","oldNumber":{},"selectMass":"2"}]])", 0, "[]", 0},
        {R"([[{"newNumber":["1",2],"oldNumber":[],"selectMass":"2"}]])", 1, "[]", 0},
        {R"([[{"newNumber":"1","oldNumber":[],"selectMass":"0"}]])", 1, "[]", 0},  // a given mass
        {R"([[{"newNumber":"1","oldNumber":[],"selectMass":2}]])", 1, "[]", 0},
        {R"([[{"newNumber":"1","oldNumber":[]}]])", 1, "[]", 0},
        {R"([[{"newNumber":"1","oldNumber":["5","5"],"selectMass":"2"}]])", 1, "[]", 0},  // no board shows that
        {R"([[{"newNumber":"1","oldNumber":[],"selectMass":"3"},{"selectMass":"2"}]])", 1,
         R"([[{"newNumber":"1","oldNumber":[],"selectMass":"3"}]])", 1},
        {"[" + good + "]", 9, "[" + good + "]", 1},
        {"[" + good + "]", -3, "[" + good + "]", 0},
    };
    const PuzzleInputs puzzle = puzzleOf(samplePuzzle::kQuestion);
    for (const Case& c : cases) {
        std::optional<std::vector<HistoryStep>> stored = playJson::readHistories(c.stored);
        ASSERT_TRUE(stored) << c.stored;
        PlayHistory history;
        history.restore(std::move(*stored));
        history.setHistoryPoint(c.point);
        history.repair(puzzle);
        EXPECT_EQ(playJson::historiesText(history.getSteps()), c.expected) << c.stored;
        EXPECT_EQ(history.getHistoryPoint(), c.expectedPoint) << c.stored;
    }
}
