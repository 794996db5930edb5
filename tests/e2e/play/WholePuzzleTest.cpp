// A whole puzzle of the shipped database, played as a player plays it: from the lists into the
// play screen, pencil marks, a mistake and its undo, every answer keyed in, the clear; then the
// rows it leaves.
#include "e2e/menus/MenusTour.h"

#include "board/boardGeometry.h"

#include "engine/io/FileUtils.h"
#include "engine/io/UserSettings.h"
#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/TableQuestions.h"

#include <map>
#include <string>

namespace {

constexpr int kBeginnerRow = 1;
constexpr float kBoardTop = 508;
constexpr float kMass = 320.0f / 9;

std::string tapMass(int mass) {
    const float x = (static_cast<float>(mass % 9) + 0.5f) * kMass;
    const float y = kBoardTop - (static_cast<float>(mass / 9) + 0.5f) * kMass;
    return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

std::string key(char digit) {
    return std::string("tap @Button_") + digit + "\n";
}

// The inputs text of a solved board, built from the question and the answer: one member per
// blank mass holding its answer, and the memo digit of `memoMass`, in byte order of their keys.
std::string solvedInputsText(const std::string& question, const std::string& answer, int memoMass) {
    std::map<std::string, std::string> members;
    for (int mass = 0; mass < 81; ++mass) {
        if (question[mass] != '0') continue;
        const std::string memo = mass == memoMass ? std::string("\"") + answer[mass] + "\"" : "";
        members[std::to_string(mass)] = "{\"memo\":[" + memo + "],\"number\":\"" + answer[mass] + "\"}";
    }
    std::string text;
    for (const auto& [mass, member] : members) text += (text.empty() ? "{" : ",") + ("\"" + mass + "\":" + member);
    return text + "}";
}

}  // namespace

class WholePuzzle : public MenusTour {};

TEST_F(WholePuzzle, IsPlayedAndClearedThroughTheScreensAndLeavesTheRightRows) {
    tapRow(kBeginnerRow);
    run("wait 1");
    tapRow(0);
    run("wait 1.5");
    ASSERT_EQ(sceneName(), "NumberPlace");

    const int id = static_cast<int>(TableQuestions::getQuestionResults("beginner").at(0).at("id").asInteger());
    std::map<std::string, std::string> puzzle = TableQuestions::getQuestion(id);
    const std::string question = puzzle["question"];
    const std::string answer = puzzle["answer"];
    ASSERT_EQ(question.size(), 81u);
    ASSERT_EQ(answer.size(), 81u);
    std::vector<int> blanks;
    for (int mass = 0; mass < 81; ++mass) {
        if (question[mass] == '0') blanks.push_back(mass);
    }
    ASSERT_GE(blanks.size(), 2u);
    const int first = blanks.front();
    const int last = blanks.back();
    const char wrong = answer[last] == '9' ? '1' : static_cast<char>(answer[last] + 1);

    // A pencil mark of the first mass's digit there and in a blank peer: the number keyed into
    // the first mass takes the peer's mark away and hides its own.
    int peer = -1;
    for (int candidate : boardGeometry::getCrossMassNumber(first)) {
        if (question[candidate] == '0' && candidate != last) peer = candidate;
    }
    ASSERT_NE(peer, -1);
    std::string script = tapMass(peer) + "tap @Button_yosoku\n" + key(answer[first]) + tapMass(first) +
                         key(answer[first]) + "tap @Button_yosoku\n";
    for (int mass : blanks) {
        if (mass != last) script += tapMass(mass) + key(answer[mass]);
    }
    script += tapMass(last) + key(wrong) + "wait 0.5\n";  // a full board with one mistake
    run(script);
    ASSERT_TRUE(showsText("Not quite! Some numbers are wrong."));
    press("OK");
    run("tap @Button_prev\n" + key(answer[last]) + "wait 0.5\n");
    ASSERT_TRUE(showsText("Complete!"));

    const RowMap result = TableQuestionResults::findOneById(id);
    EXPECT_EQ(result.at("status").asInteger(), 2);
    const int seconds = static_cast<int>(result.at("time").asInteger());
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", seconds / 60, seconds % 60);
    EXPECT_TRUE(showsText(std::string("Time ") + clock)) << clock;

    const RowMap progress = TableQuestionInputs::findOneById(id);
    EXPECT_EQ(progress.at("inputs").asText(), solvedInputsText(question, answer, first));
    EXPECT_EQ(progress.at("histories").asText(), "[]");
    EXPECT_EQ(progress.at("checks").asText(), R"({"1":0,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0,"8":0,"9":0})");
    EXPECT_EQ(progress.at("history_point").asInteger(), 0);
    EXPECT_EQ(engine::UserSettings::getInstance().getIntegerForKey("clearCount"), 1);

    press("OK");
    run("wait 1");
    EXPECT_EQ(sceneName(), "QuestionSelect");
}
