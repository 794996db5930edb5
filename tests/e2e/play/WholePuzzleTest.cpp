// A whole puzzle of the shipped database, played as a player plays it: from the lists into the
// play screen, pencil marks, a mistake and its undo, every answer keyed in, the clear; then the
// rows it leaves.
#include "e2e/menus/MenusTour.h"

#include "sudoku/houses.h"
#include "support/massTap.h"
#include "support/savedInputs.h"

#include "engine/io/FileUtils.h"
#include "engine/io/UserSettings.h"
#include "store/TableQuestionInputs.h"
#include "store/TableQuestionResults.h"
#include "store/TableQuestions.h"

#include <map>
#include <string>

namespace {

std::string key(char digit) { return std::string("tap @Button_") + digit + "\n"; }

}  // namespace

class WholePuzzle : public MenusTour {
protected:
    static constexpr int kBeginnerRow = 1;
};

TEST_F(WholePuzzle, IsPlayedAndClearedThroughTheScreensAndLeavesTheRightRows)
{
    tapRow(kBeginnerRow);
    run("wait 1");
    tapRow(0);
    run("wait 1.5");
    ASSERT_EQ(sceneName(), "NumberPlace");

    const int id = TableQuestions::getQuestionResults("beginner").value().at(0).id;
    const QuestionPuzzle puzzle = TableQuestions::getQuestion(id).value();
    const std::string question = puzzle.question;
    const std::string answer = puzzle.answer;
    ASSERT_EQ(question.size(), 81u);
    ASSERT_EQ(answer.size(), 81u);
    std::vector<int> blanks;
    for (int mass = 0; mass < 81; ++mass) {
        if (question[mass] == '0')
            blanks.push_back(mass);
    }
    ASSERT_GE(blanks.size(), 2u);
    const int first = blanks.front();
    const int last = blanks.back();
    const char wrong = answer[last] == '9' ? '1' : static_cast<char>(answer[last] + 1);

    // A pencil mark of the first mass's digit there and in a blank peer: the number keyed into
    // the first mass takes the peer's mark away and hides its own.
    int peer = -1;
    for (int candidate = 0; candidate < houses::kMasses; ++candidate) {
        if (houses::sees(first, candidate) && question[candidate] == '0' && candidate != last)
            peer = candidate;
    }
    ASSERT_NE(peer, -1);
    std::string script = tapMass(peer) + "tap @Button_yosoku\n" + key(answer[first]) + tapMass(first) +
                         key(answer[first]) + "tap @Button_yosoku\n";
    for (int mass : blanks) {
        if (mass != last)
            script += tapMass(mass) + key(answer[mass]);
    }
    script += tapMass(last) + key(wrong) + "wait 0.5\n";  // a full board with one mistake
    run(script);
    ASSERT_TRUE(showsText("Not quite! Some numbers are wrong."));
    press("OK");
    run("tap @Button_prev\n" + key(answer[last]) + "wait 0.5\n");
    ASSERT_TRUE(showsText("Complete!"));

    const QuestionResult result = TableQuestionResults::findOneById(id).value();
    EXPECT_EQ(result.status, 2);
    const int seconds = static_cast<int>(result.time);
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", seconds / 60, seconds % 60);
    EXPECT_TRUE(showsText(std::string("Time ") + clock)) << clock;

    const QuestionProgress progress = TableQuestionInputs::findOneById(id).value();
    // Every blank holds its answer; the first mass keeps its hidden pencil mark.
    std::map<int, std::string> answers;
    for (int mass : blanks)
        answers[mass] = answer.substr(mass, 1);
    EXPECT_EQ(progress.inputs, savedInputsText(question, answers, {{first, answers[first]}}));
    EXPECT_EQ(progress.histories, "[]");
    EXPECT_EQ(progress.checks, R"({"1":0,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0,"8":0,"9":0})");
    EXPECT_EQ(progress.historyPoint, 0);
    EXPECT_EQ(engine::UserSettings::getInstance().getIntegerForKey("clearCount"), 1);

    press("OK");
    run("wait 1");
    EXPECT_EQ(sceneName(), "QuestionSelect");
}
