#include "play/PlayHistory.h"
#include "play/playJson.h"
#include "play/samplePuzzle.h"

#include <gtest/gtest.h>

namespace {

PuzzleInputs puzzleOf(const std::string& question) {
    PuzzleInputs puzzle;
    puzzle.setQuestion(question, samplePuzzle::kAnswer);
    puzzle.createData();
    return puzzle;
}

// Records the input in the history and applies it, as the play screen does.
void play(PlayHistory& history, PuzzleInputs& puzzle, const std::vector<int>& masses, bool memo, int number) {
    history.saveHistory(masses, memo, number, puzzle);
    puzzle.saveInputNumber(masses, memo, number);
}

}  // namespace

TEST(PlayHistory, StepsAreStoredInTheirExactShape) {
    const std::string emptyBoard(81, '0');
    PuzzleInputs puzzle = puzzleOf(emptyBoard);
    PlayHistory history;
    play(history, puzzle, {5}, false, 4);
    EXPECT_EQ(history.historiesText(), R"([[{"newNumber":"4","oldNumber":[],"selectMass":"5"}]])");

    history.clear();
    play(history, puzzle, {3}, true, 5);
    play(history, puzzle, {3}, true, 2);
    play(history, puzzle, {0, 3}, false, 5);
    EXPECT_EQ(playJson::compactText(history.getHistories().back()),
              R"([{"newNumber":"5","oldNumber":[],"selectMass":"0"},)"
              R"({"newNumber":["2"],"oldNumber":["5","2"],"selectMass":"3"}])");

    // Over a number the old side is the number; a memo input stores the whole memo array.
    play(history, puzzle, {0}, true, 8);
    EXPECT_EQ(playJson::compactText(history.getHistories().back()),
              R"([{"newNumber":["8"],"oldNumber":"5","selectMass":"0"}])");
    play(history, puzzle, {0}, false, 0);
    EXPECT_EQ(playJson::compactText(history.getHistories().back()),
              R"([{"newNumber":"","oldNumber":"5","selectMass":"0"}])");
    EXPECT_EQ(history.getHistoryPoint(), 5);
}

TEST(PlayHistory, ANewInputDropsTheStepsThatCouldBeRedone) {
    PuzzleInputs puzzle = puzzleOf(samplePuzzle::kQuestion);
    PlayHistory history;
    play(history, puzzle, {2}, false, 1);
    play(history, puzzle, {3}, false, 2);
    history.setHistoryPoint(1);  // one undo
    play(history, puzzle, {5}, false, 3);
    EXPECT_EQ(history.stepCount(), 2);
    EXPECT_EQ(history.getHistoryPoint(), 2);
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.historiesText(), R"([[{"newNumber":"1","oldNumber":[],"selectMass":"2"}],)"
                                       R"([{"newNumber":"3","oldNumber":[],"selectMass":"5"}]])");
}

TEST(PlayHistory, RepairDropsWhatCannotBeReplayedAndKeepsThePoint) {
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
        picojson::value stored;
        ASSERT_TRUE(playJson::parseText(c.stored, stored)) << c.stored;
        PlayHistory history;
        history.restore(stored);
        history.setHistoryPoint(c.point);
        history.repair(puzzle);
        EXPECT_EQ(history.historiesText(), c.expected) << c.stored;
        EXPECT_EQ(history.getHistoryPoint(), c.expectedPoint) << c.stored;
    }
}
