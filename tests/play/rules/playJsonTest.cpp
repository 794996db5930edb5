/*
 * Sends stored texts for inputs, histories and checks through their reader and back through the
 * matching writer, then compares the bytes. One helper runs all three tables, so each test is a
 * list of cases with a read and write pair. A case comes back unchanged, comes back repaired, or
 * is refused by the reader.
 */
#include "play/rules/playJson.h"
#include "play/rules/samplePuzzle.h"
#include "support/savedInputs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using samplePuzzle::kAnswer;
using samplePuzzle::kQuestion;

namespace {

// A stored text and what the game writes back after reading it: the same bytes for a text the
// game wrote, the repaired text for a damaged one, nothing when the text cannot be read.
struct Case {
    std::string stored;
    std::optional<std::string> written;
};

// Read must return an optional-like value and Write takes what is inside it. ASSERT_EQ leaves the
// helper at the first case whose readability differs, so later cases of that table do not run; a
// wrong text is only recorded and the loop goes on.
template <typename Read, typename Write>
void expectRewrites(const std::vector<Case>& cases, Read read, Write write)
{
    for (const Case& c : cases) {
        const auto state = read(c.stored);
        ASSERT_EQ(state.has_value(), c.written.has_value()) << c.stored;
        if (state) {
            EXPECT_EQ(write(*state), *c.written) << c.stored;
        }
    }
}

// The text is written from a whole puzzle, so the inputs that were read are first laid over the
// sample question.
std::string inputsWritten(const MassInputs& inputs)
{
    PuzzleInputs puzzle;
    puzzle.setQuestion(kQuestion, kAnswer);
    puzzle.setInputs(inputs);
    return playJson::inputsText(puzzle);
}

const std::string kFreshInputs = savedInputsText(kQuestion, {});

}  // namespace

// Repair goes value by value. In the memo "1", 7, "x", "12", "1", "0", "" only the first "1"
// stays, and the number "45" is dropped without touching it. A missing memo or number is written
// as an empty one.
TEST(PlayJson, InputsAreWrittenBackByteForByteAndRepairedWhenDamaged)
{
    const std::string played = savedInputsText(kQuestion, {{2, "4"}, {80, "9"}}, {{2, "31"}, {3, "9275"}});
    expectRewrites(
        {
            {kFreshInputs, kFreshInputs},
            {played, played},  // memo digits keep the order they were entered in
            {"{}", kFreshInputs},
            {R"({"2":{"memo":["1","7"],"number":"4"}})", savedInputsText(kQuestion, {{2, "4"}}, {{2, "17"}})},
            {R"({"2":7,"3":"x"})", kFreshInputs},
            {R"({"2":{"memo":"17","number":4}})", kFreshInputs},
            {R"({"2":{"memo":["1",7,"x","12","1","0",""],"number":"45"}})", savedInputsText(kQuestion, {}, {{2, "1"}})},
            {R"({"2":{"number":"9"},"3":{"memo":["2"]}})", savedInputsText(kQuestion, {{2, "9"}}, {{3, "2"}})},
            // A given mass, a key with a leading zero, a mass off the board, a member of no use.
            {R"({"0":{"memo":[],"number":"1"},"02":{"memo":[],"number":"1"},"99":{},"2":{"x":1}})", kFreshInputs},
            {R"( { "2" : { "number" : "\u0035" } } )", savedInputsText(kQuestion, {{2, "5"}})},
            {"not json", std::nullopt},
            {"", std::nullopt},
            {R"(["2"])", std::nullopt},
            {R"({"2":{"number":1e400}})", std::nullopt},
        },
        playJson::readInputs, inputsWritten);
}

// A plain text in newNumber or oldNumber is a number, a list is memo digits. An entry with a
// repeated digit, a digit that is not text or mass 81 is dropped alone, and its usable neighbour
// stays.
TEST(PlayJson, HistoriesAreWrittenBackByteForByteAndRepairedWhenDamaged)
{
    const std::string played = R"([[{"newNumber":"5","oldNumber":[],"selectMass":"0"},)"
                               R"({"newNumber":["2"],"oldNumber":["5","2"],"selectMass":"3"}],)"
                               R"([{"newNumber":[],"oldNumber":["9","1"],"selectMass":"80"}],)"
                               R"([{"newNumber":"","oldNumber":"5","selectMass":"0"}]])";
    expectRewrites(
        {
            {"[]", "[]"},
            {played, played},
            // Each element stays a step, empty when nothing in it can be replayed.
            {R"([7,[5,"x"],[{"newNumber":"1","oldNumber":{},"selectMass":"2"}]])", "[[],[],[]]"},
            {R"([[{"newNumber":"1","oldNumber":["5","5"],"selectMass":"2"},)"
             R"({"newNumber":["1",2],"oldNumber":[],"selectMass":"3"},)"
             R"({"newNumber":"1","oldNumber":[],"selectMass":"81"},)"
             R"({"newNumber":"1","oldNumber":[],"selectMass":"4"}]])",
             R"([[{"newNumber":"1","oldNumber":[],"selectMass":"4"}]])"},
            {R"([[{"oldNumber":[],"newNumber":"\u0031","selectMass":"2","when":3}]])",
             R"([[{"newNumber":"1","oldNumber":[],"selectMass":"2"}]])"},
            {"{}", std::nullopt},
            {"[1,", std::nullopt},
            {"", std::nullopt},
        },
        playJson::readHistories, playJson::historiesText);
}

// Only the states 0, 1 and 2 survive: 2.0 is written as 2 and 1.5 is cut to 1, while "1", 7 and -1
// fall back to 0.
TEST(PlayJson, ChecksAreWrittenBackByteForByteAndRepairedWhenDamaged)
{
    const std::string fresh = R"({"1":0,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0,"8":0,"9":0})";
    const std::string marked = R"({"1":0,"2":0,"3":0,"4":1,"5":0,"6":0,"7":0,"8":0,"9":2})";
    expectRewrites(
        {
            {fresh, fresh},
            {marked, marked},
            {"{}", fresh},
            {R"({"1":1,"2":2.0,"3":"1","4":7,"5":-1,"6":1.5,"x":2})",
             R"({"1":1,"2":2,"3":0,"4":0,"5":0,"6":1,"7":0,"8":0,"9":0})"},
            {"[1,2]", std::nullopt},
            {"", std::nullopt},
        },
        playJson::readChecks, playJson::checksText);
}
