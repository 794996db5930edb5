#include "play/rules/clockText.h"
#include "play/rules/playJson.h"
#include "play/screen/PlayScreen.h"
#include "support/savedInputs.h"
#include "widgets/ClearLayer.h"

#include "engine/io/UserSettings.h"

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>

using samplePuzzle::kAnswer;
using samplePuzzle::kQuestion;

namespace {

const char* const kFreshChecks = R"({"1":0,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0,"8":0,"9":0})";

std::vector<int> blankMasses()
{
    std::vector<int> masses;
    for (int mass = 0; mass < 81; ++mass) {
        if (kQuestion[mass] == '0')
            masses.push_back(mass);
    }
    return masses;
}

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int answerAt(int mass) { return kAnswer[mass] - '0'; }

// Script lines that fill every blank mass with its answer, except `skipped`.
std::string fillAnswersExcept(int skipped)
{
    std::string script;
    for (int mass : blankMasses()) {
        if (mass != skipped)
            script += PlayScreen::enter(mass, answerAt(mass));
    }
    return script;
}

engine::Color3B colourOf(engine::Label* label) { return label->getTextColor().rgb(); }

// Counts the reads of a question's result and progress records on every connection opened while
// it lives, the game's own included.
class RecordReads {
public:
    RecordReads()
    {
        counting = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(&watch));
    }
    ~RecordReads()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)(void)>(&watch));
        counting = nullptr;
    }
    RecordReads(const RecordReads&) = delete;
    RecordReads& operator=(const RecordReads&) = delete;

    int results = 0;
    int progress = 0;

private:
    static int watch(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &onStatement, nullptr);
        return SQLITE_OK;
    }
    static int onStatement(unsigned, void*, void* statement, void*)
    {
        std::string sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        std::transform(sql.begin(), sql.end(), sql.begin(), [](unsigned char c) { return std::tolower(c); });
        if (counting && sql.starts_with("select")) {
            counting->results += sql.find("from question_results where") != std::string::npos;
            counting->progress += sql.find("from question_inputs where") != std::string::npos;
        }
        return 0;
    }
    static inline RecordReads* counting = nullptr;
};

const engine::Color3B kGivenColour{0, 80, 255}, kInputColour{0, 0, 0}, kCheckColour{255, 77, 77},
    kBatsuColour{180, 180, 180};

}  // namespace

TEST_F(PlayScreen, AMoveIsStoredInItsExactShape)
{
    open();
    run(enter(2, 4));
    EXPECT_EQ(row("question_results"),
              (std::map<std::string, std::string>{{"id", "7"}, {"time", "0"}, {"status", "1"}}));
    const auto inputs = row("question_inputs");
    EXPECT_EQ(inputs.at("inputs"), savedInputsText(kQuestion, {{2, "4"}}));
    EXPECT_EQ(inputs.at("histories"), R"([[{"newNumber":"4","oldNumber":[],"selectMass":"2"}]])");
    EXPECT_EQ(inputs.at("checks"), kFreshChecks);
    EXPECT_EQ(inputs.at("history_point"), "1");

    // Memo 5 and 2 in the row peer 3, then the number 5 in mass 2 takes the 5 out of it.
    run("tap @Button_yosoku\n" + enter(3, 5) + "tap @Button_2\ntap @Button_yosoku\n" + enter(2, 5));
    EXPECT_FALSE(screen()->getMemoMode());
    const auto after = row("question_inputs");
    EXPECT_EQ(after.at("history_point"), "4");
    const std::string histories = after.at("histories");
    EXPECT_EQ(histories.substr(histories.rfind("[{")),
              R"([{"newNumber":"5","oldNumber":"4","selectMass":"2"},)"
              R"({"newNumber":["2"],"oldNumber":["5","2"],"selectMass":"3"}]])");
    EXPECT_NE(after.at("inputs").find(R"("3":{"memo":["2"],"number":""})"), std::string::npos);
}

TEST_F(PlayScreen, FirstVisitWritesBothRecordsEvenWithoutInput)
{
    open();
    EXPECT_TRUE(row("question_results").empty());
    run("tap @Button_back\ntap \"Go Back\"\nwait 1");
    EXPECT_EQ(row("question_results").at("status"), "1");
    EXPECT_EQ(row("question_inputs").at("inputs"), savedInputsText(kQuestion, {}));
    EXPECT_EQ(row("question_inputs").at("histories"), "[]");
}

TEST_F(PlayScreen, ANumberCleansThatMemoDigitFromItsPeersInOneUndoStep)
{
    open();
    // Memo 5 in a row peer (37), a column peer (22, after a 2), a box peer (50) and in a box
    // peer that also shows a number (30); memo 3 only in the column peer 58.
    run("tap @Button_yosoku\n" + enter(37, 5) + enter(22, 2) + "tap @Button_5\n" + enter(50, 5) + enter(30, 5) +
        enter(58, 3) + "tap @Button_yosoku\n" + enter(30, 9));
    const int pointBefore = screen()->getHistory().getHistoryPoint();
    run(enter(40, 5));
    const PuzzleInputs& puzzle = screen()->getPuzzle();
    EXPECT_EQ(playJson::historiesText({screen()->getHistory().getSteps().back()}),
              R"([[{"newNumber":"5","oldNumber":[],"selectMass":"40"},)"
              R"({"newNumber":[],"oldNumber":["5"],"selectMass":"37"},)"
              R"({"newNumber":["2"],"oldNumber":["2","5"],"selectMass":"22"},)"
              R"({"newNumber":[],"oldNumber":"9","selectMass":"30"},)"
              R"({"newNumber":[],"oldNumber":["5"],"selectMass":"50"}]])");
    EXPECT_EQ(puzzle.getMemo(58).digits(), (std::vector<int>{3}));
    EXPECT_EQ(screen()->getNumberLayer()->getMass(37)->getMemoNumberLabels()[4]->getString(), "");

    run("tap @Button_prev");
    EXPECT_EQ(screen()->getHistory().getHistoryPoint(), pointBefore);
    EXPECT_EQ(puzzle.getMemo(37).digits(), (std::vector<int>{5}));
    EXPECT_EQ(puzzle.getMemo(22).digits(), (std::vector<int>{2, 5}));
    EXPECT_EQ(puzzle.getMemo(50).digits(), (std::vector<int>{5}));
    EXPECT_EQ(puzzle.getMemo(30).digits(), std::vector<int>{}) << "restored by its number only";
    EXPECT_EQ(puzzle.getNumberFromMass(30), 9);
    EXPECT_EQ(puzzle.getNumberFromMass(40), 0);
    EXPECT_EQ(screen()->getNumberLayer()->getSelectMass(), 40) << "the selection ends on the acted-on mass";
    EXPECT_EQ(screen()->getNumberLayer()->getMass(37)->getMemoNumberLabels()[4]->getString(), "5");
}

TEST_F(PlayScreen, UndoAndRedoByTapAndByLongPress)
{
    open();
    run(enter(2, 4) + enter(3, 6) + enter(5, 8));
    const std::string full = playJson::inputsText(screen()->getPuzzle());

    run("tap @Button_prev");
    EXPECT_EQ(screen()->getHistory().getHistoryPoint(), 2);
    EXPECT_EQ(screen()->getPuzzle().getNumberFromMass(5), 0);
    run("tap @Button_next");
    EXPECT_EQ(playJson::inputsText(screen()->getPuzzle()), full) << "redo gives back the same inputs";

    run("hold 160 28 0.9");  // released before the long press fires: one step
    EXPECT_EQ(screen()->getHistory().getHistoryPoint(), 2);
    run("down 160 28\nmove 160 300\nup 160 300\nwait 1.5");  // slid off the key: nothing at all
    EXPECT_EQ(screen()->getHistory().getHistoryPoint(), 2);

    run("down 160 28\nwait 1.1");  // fires while held
    EXPECT_EQ(screen()->getHistory().getHistoryPoint(), 0);
    EXPECT_EQ(playJson::inputsText(screen()->getPuzzle()), savedInputsText(kQuestion, {}));
    EXPECT_EQ(row("question_inputs").at("history_point"), "0");
    run("up 160 28");
    EXPECT_EQ(screen()->getHistory().getHistoryPoint(), 0);

    run("hold 265 28 1.2");  // redo all
    EXPECT_EQ(screen()->getHistory().getHistoryPoint(), 3);
    EXPECT_EQ(playJson::inputsText(screen()->getPuzzle()), full);
    EXPECT_EQ(row("question_inputs").at("inputs"), full);

    run("tap @Button_prev\ntap @Button_prev\n" + enter(10, 7));  // a new input drops the redo tail
    EXPECT_EQ(screen()->getHistory().stepCount(), 2);
    EXPECT_EQ(screen()->getHistory().getHistoryPoint(), 2);
}

TEST_F(PlayScreen, RedoAllThatCompletesTheBoardClearsMidReplay)
{
    // Saved progress: every answer but mass 2's, and two undone steps, the first of which
    // completes the board.
    std::map<int, std::string> numbers;
    for (int mass : blankMasses()) {
        if (mass != 2)
            numbers[mass] = std::string(1, kAnswer[mass]);
    }
    saveProgress(savedInputsText(kQuestion, numbers), 40,
                 R"([[{"newNumber":"4","oldNumber":[],"selectMass":"2"}],)"
                 R"([{"newNumber":["1"],"oldNumber":[],"selectMass":"3"}]])");
    open();
    run("hold 265 28 1.2");
    EXPECT_EQ(screen()->getStatus(), 2);
    EXPECT_EQ(row("question_results").at("status"), "2");
    EXPECT_EQ(row("question_inputs").at("histories"), "[]");
    EXPECT_EQ(row("question_inputs").at("history_point"), "0");
    EXPECT_EQ(row("question_inputs").at("inputs"), savedInputsText(kQuestion, [&] {
                  numbers[2] = "4";
                  return numbers;
              }()));
    EXPECT_NE(screen()->getClearDialog(), nullptr);
    EXPECT_TRUE(screen()->getPuzzle().getMemo(3).empty()) << "the step after the clear was not replayed";
}

TEST_F(PlayScreen, AResumedPuzzleIsTheOneLeft)
{
    open();
    run(enter(2, 4) + "tap @Button_yosoku\n" + enter(3, 1) + "tap @Button_7\ntap @Button_yosoku\n" + enter(5, 8) +
        "tap @Button_prev\ntap @button_check4\ntap @button_check9\ntap @button_check9\nwait 3.2");
    const std::string inputs = playJson::inputsText(screen()->getPuzzle());
    const std::string histories = playJson::historiesText(screen()->getHistory().getSteps());
    const std::string checks = playJson::checksText(screen()->getCheckSheet().getStates());
    const int64_t elapsed = screen()->getElapsedTime();
    ASSERT_GE(elapsed, 3.0f);
    EXPECT_EQ(checks, R"({"1":0,"2":0,"3":0,"4":1,"5":0,"6":0,"7":0,"8":0,"9":2})");

    restartGame();  // closing saves, as the window's close does
    open();
    EXPECT_EQ(playJson::inputsText(screen()->getPuzzle()), inputs);
    EXPECT_EQ(playJson::historiesText(screen()->getHistory().getSteps()), histories);
    EXPECT_EQ(screen()->getHistory().getHistoryPoint(), 3);
    EXPECT_EQ(playJson::checksText(screen()->getCheckSheet().getStates()), checks);
    EXPECT_EQ(screen()->getElapsedTime(), elapsed);
    EXPECT_EQ(screen()->getStatus(), 1);
    EXPECT_EQ(dumped("timeLabel").at(0).at("text").to_str(), clockText(elapsed));
    EXPECT_EQ(screen()->getNumberLayer()->getMass(3)->getMemoNumberLabels()[6]->getString(), "7");
    EXPECT_EQ(colourOf(screen()->getNumberLayer()->getMass(2)->getNumberLabel()), kCheckColour);
    EXPECT_FALSE(screen()->getMemoMode()) << "a resumed puzzle starts in number mode";
    run("tap @Button_next");
    EXPECT_EQ(screen()->getPuzzle().getNumberFromMass(5), 8);
}

TEST_F(PlayScreen, EnteringRestoresTheSavedStateOnce)
{
    saveProgress(savedInputsText(kQuestion, {{2, "4"}}), 30);
    RecordReads reads;
    open();
    EXPECT_EQ(reads.results, 1);
    EXPECT_EQ(reads.progress, 1);
    EXPECT_EQ(screen()->getPuzzle().getNumberFromMass(2), 4);
    EXPECT_EQ(screen()->getElapsedTime(), 30);
}

TEST_F(PlayScreen, AFullWrongBoardAlertsOnEveryEntryUntilCorrected)
{
    open();
    run(fillAnswersExcept(2) + enter(2, 9));
    const std::string mistake = "Not quite! Some numbers are wrong.";
    EXPECT_EQ(shownWithText(mistake).size(), 1u);
    EXPECT_TRUE(screen()->isAlertShowing());
    run("tap \"OK\"\nwait 0.5");
    EXPECT_TRUE(shownWithText(mistake).empty());
    EXPECT_FALSE(screen()->isAlertShowing());

    run("tap @Button_yosoku\ntap @Button_1\nwait 0.3");  // a memo entry while full and wrong
    EXPECT_EQ(shownWithText(mistake).size(), 1u);
    run("tap \"OK\"\nwait 0.5\ntap @Button_erase\ntap @Button_yosoku\ntap @Button_erase\nwait 0.3");
    EXPECT_TRUE(shownWithText(mistake).empty()) << "erasing never alerts";
    run("tap @Button_4\nwait 0.3");
    EXPECT_EQ(screen()->getStatus(), 2);
    EXPECT_TRUE(shownWithText(mistake).empty());
}

TEST_F(PlayScreen, TheClearStoresTheResultAndShowsTheDialog)
{
    std::map<int, std::string> numbers;
    for (int mass : blankMasses())
        numbers[mass] = std::string(1, kAnswer[mass]);
    numbers[2] = "";
    saveProgress(savedInputsText(kQuestion, numbers), 60, R"([[{"newNumber":"9","oldNumber":[],"selectMass":"3"}]])",
                 1);
    open();
    EXPECT_EQ(dumped("timeLabel").at(0).at("text").to_str(), "01:00") << "the stored time shows at once";
    run("wait 0.8");
    EXPECT_EQ(screen()->getElapsedTime(), 60) << "the first tick comes 1 s after the fade has ended";
    run("wait 4.2");
    EXPECT_EQ(dumped("timeLabel").at(0).at("text").to_str(), "01:05");
    run(enter(2, 4) + "wait 0.3");
    EXPECT_EQ(row("question_results").at("status"), "2");
    EXPECT_EQ(row("question_results").at("time"), "65");
    EXPECT_EQ(row("question_inputs").at("histories"), "[]");
    EXPECT_EQ(row("question_inputs").at("history_point"), "0");
    numbers[2] = "4";
    EXPECT_EQ(row("question_inputs").at("inputs"), savedInputsText(kQuestion, numbers));
    EXPECT_EQ(engine::UserSettings::getInstance().getIntegerForKey("clearCount"), 1);
    EXPECT_NE(screen()->getClearDialog(), nullptr);
    EXPECT_EQ(shownWithText("Complete!").size(), 1u);
    EXPECT_EQ(shownWithText("Time 01:05").size(), 1u);
    EXPECT_EQ(shownWithText("Beginner").size(), 2u) << "the level label and the dialog's level line";

    run("wait 5\ntap @Button_prev\ntap @Button_next");
    EXPECT_EQ(screen()->getElapsedTime(), 65) << "the clock stopped";
    EXPECT_EQ(screen()->getHistory().stepCount(), 0);
    EXPECT_EQ(screen()->getPuzzle().getNumberFromMass(2), 4) << "undo has nothing left to undo";

    // Opened again, the cleared puzzle keeps its result: no clock, no saves, no dialog.
    run("tap \"OK\"\nwait 1");
    EXPECT_EQ(screen(), nullptr);
    open();
    EXPECT_EQ(screen()->getStatus(), 2);
    EXPECT_EQ(screen()->getClearDialog(), nullptr);
    run("wait 2\nkey back\nwait 1");
    EXPECT_EQ(screen(), nullptr) << "after a clear the back key leaves at once";
    EXPECT_EQ(row("question_results").at("time"), "65");
    EXPECT_EQ(engine::UserSettings::getInstance().getIntegerForKey("clearCount"), 1);
}

TEST_F(PlayScreen, BackAsksFirstAndTheBackKeyWaitsWhileTheQuestionIsOpen)
{
    open();
    run(enter(2, 4) + "tap @Button_back\nwait 0.3");
    const std::string question = "Go back to the puzzle list? Your progress will be saved.";
    ASSERT_EQ(shownWithText(question).size(), 1u);
    const auto goBack = shownWithText("Go Back");
    const auto cancel = shownWithText("Cancel");
    ASSERT_EQ(goBack.size(), 1u);
    ASSERT_EQ(cancel.size(), 1u);
    EXPECT_GT(goBack[0].at("x").get<double>(), cancel[0].at("x").get<double>()) << "\"return\" on the right";

    run("key back\nwait 1");
    EXPECT_EQ(shownWithText(question).size(), 1u) << "the back key is ignored while the question is open";
    EXPECT_NE(screen(), nullptr);
    run("tap \"Cancel\"\nwait 0.3");
    EXPECT_TRUE(shownWithText(question).empty());
    EXPECT_FALSE(screen()->isAlertShowing());
    run(enter(3, 6) + "key back\nwait 0.3");
    EXPECT_EQ(shownWithText(question).size(), 1u);
    run("tap \"Cancel\"\nwait 0.3\ndown 160 28\nkey back\nwait 1.5");
    EXPECT_EQ(screen()->getHistory().getHistoryPoint(), 2) << "a held undo does not undo all under the question";
    run("up 160 28");
    EXPECT_EQ(screen()->getHistory().getHistoryPoint(), 2) << "nor does its release";
    run("tap \"Go Back\"\nwait 1");
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(game->dump().get("scene").to_str(), "QuestionSelect");
    EXPECT_NE(row("question_inputs").at("inputs").find(R"("3":{"memo":[],"number":"6"})"), std::string::npos);
}

TEST_F(PlayScreen, CheckSheetStepsThreeStatesOnGivenEnteredAndMemoDigits)
{
    open();
    // Mass 0 gives a 5; enter a 5 in mass 2 and a memo 5 in mass 3.
    run(enter(2, 5) + "tap @Button_yosoku\n" + enter(3, 5));
    NumberLayer* board = screen()->getNumberLayer();
    auto given = [&] { return colourOf(board->getMass(0)->getNumberLabel()); };
    auto entered = [&] { return colourOf(board->getMass(2)->getNumberLabel()); };
    auto memo = [&] { return colourOf(board->getMass(3)->getMemoNumberLabels()[4]); };
    auto mark = [&] { return dumped("image_check5").at(0); };

    struct Step {
        engine::Color3B given, entered, memo;
        bool markShown;
        const char* image;
        double width, height;
    };
    const Step steps[] = {
        {kCheckColour, kCheckColour, kCheckColour, true, "images/check.png", 20, 16},
        {kBatsuColour, kBatsuColour, kBatsuColour, true, "images/batsu.png", 16, 16},
        {kGivenColour, kInputColour, kInputColour, false, "", 0, 0},
    };
    for (const Step& step : steps) {
        run("tap @button_check5");
        EXPECT_EQ(given(), step.given);
        EXPECT_EQ(entered(), step.entered);
        EXPECT_EQ(memo(), step.memo);
        EXPECT_EQ(mark().at("shown").get<bool>(), step.markShown);
        if (step.markShown) {
            EXPECT_EQ(mark().at("image").to_str(), step.image);
            EXPECT_EQ(mark().at("w").get<double>(), step.width);
            EXPECT_EQ(mark().at("h").get<double>(), step.height);
        }
    }

    run(tapMass(0));  // a given 5 steps the 5 like its check key
    EXPECT_EQ(screen()->getCheckSheet().getState(5), CheckState::Check);
    run(tapMass(2));  // selects mass 2 only
    EXPECT_EQ(screen()->getCheckSheet().getState(5), CheckState::Check);
    run(tapMass(2));  // the selected mass tapped again steps its digit
    EXPECT_EQ(screen()->getCheckSheet().getState(5), CheckState::Batsu);
    run(tapMass(10) + tapMass(10));  // a blank mass has no digit to step
    EXPECT_EQ(playJson::checksText(screen()->getCheckSheet().getStates()),
              R"({"1":0,"2":0,"3":0,"4":0,"5":2,"6":0,"7":0,"8":0,"9":0})");

    // A digit entered later takes its state's colour at once.
    run("tap @button_check3\ntap @Button_yosoku\n" + enter(10, 3));
    EXPECT_EQ(colourOf(board->getMass(10)->getNumberLabel()), kCheckColour);
}

TEST_F(PlayScreen, ACheckMarkIsStoredTheMomentItChanges)
{
    open();
    run("tap @button_check4\ntap @button_check9\ntap @button_check9");
    EXPECT_EQ(row("question_inputs").at("checks"), R"({"1":0,"2":0,"3":0,"4":1,"5":0,"6":0,"7":0,"8":0,"9":2})");
    EXPECT_EQ(row("question_results").at("status"), "1");
    run(tapMass(0));  // a given 5 steps the 5 in the same way
    EXPECT_NE(row("question_inputs").at("checks").find(R"("5":1)"), std::string::npos);
}

TEST_F(PlayScreen, MemoDigitsUnderANumberComeBackAsTheyWereLeft)
{
    open();
    run("tap @Button_yosoku\n" + enter(2, 1) + "tap @Button_2\ntap @Button_yosoku\ntap @Button_4");
    restartGame();
    open();
    NumberMassLayer* mass2 = screen()->getNumberLayer()->getMass(2);
    EXPECT_EQ(mass2->getNumberLabel()->getString(), "4");
    EXPECT_EQ(mass2->getMemoNumberLabels()[0]->getString(), "1");
    EXPECT_FALSE(mass2->getMemoNumberLabels()[0]->isVisible()) << "hidden under the number";

    run(tapMass(2) + "tap @Button_erase");
    EXPECT_EQ(mass2->getNumberLabel()->getString(), "");
    EXPECT_TRUE(mass2->getMemoNumberLabels()[0]->isVisible());
    EXPECT_EQ(mass2->getMemoNumberLabels()[1]->getString(), "2");
    run("tap @Button_yosoku\ntap @Button_1");
    EXPECT_EQ(mass2->getMemoNumberLabels()[0]->getString(), "");
    EXPECT_EQ(mass2->getMemoNumberLabels()[1]->getString(), "2");
    EXPECT_NE(row("question_inputs").at("inputs").find(R"("2":{"memo":["2"],"number":""})"), std::string::npos);
}

TEST_F(PlayScreen, BackgroundSavesAndStopsTheClock)
{
    open();
    run(enter(2, 4) + "wait 2.2\ntap @button_check1\nbackground");
    EXPECT_EQ(row("question_results").at("time"), "2");
    EXPECT_EQ(row("question_inputs").at("checks"), R"({"1":1,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0,"8":0,"9":0})");
    run("wait 10\nforeground\nwait 1.1");
    EXPECT_EQ(screen()->getElapsedTime(), 3);
}

TEST_F(PlayScreen, NumberKeysNeedASelectedMassAndActOnTouchDown)
{
    open();
    run("tap @Button_5\ntap @Button_erase");
    EXPECT_EQ(screen()->getHistory().stepCount(), 0);
    EXPECT_TRUE(row("question_results").empty());
    run(tapMass(2) + "down 97 124");  // key 2, held
    EXPECT_EQ(screen()->getPuzzle().getNumberFromMass(2), 2);
    run("up 97 124");
    EXPECT_EQ(dumped("blankLabel").at(0).at("text").to_str(), std::to_string(samplePuzzle::kBlankCount - 1));
    EXPECT_EQ(screen()->getHistory().stepCount(), 1);
    run(tapMass(0) + "tap @Button_7");  // a tap on a given digit leaves the selection where it was
    EXPECT_EQ(screen()->getPuzzle().getNumberFromMass(0), 5);
    EXPECT_EQ(screen()->getPuzzle().getNumberFromMass(2), 7);
}

TEST_F(PlayScreen, TheSharedPictureShowsTheBoardWithoutTheDialog)
{
    open();
    run(fillAnswersExcept(2) + enter(2, 4) + "wait 0.5\ntap \"Share\"\nwait 0.2");
    const std::string path = directory + "screenshot.jpg";
    ASSERT_TRUE(std::filesystem::exists(path));
    SDL_Surface* picture = IMG_Load(path.c_str());
    ASSERT_NE(picture, nullptr);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB24, 0);
    // Mass 40's background square, where the dialog's panel stands on screen: white, not veiled.
    const int x = static_cast<int>(rgb->w * 160 / 320.0), y = static_cast<int>(rgb->h * (548 - 348) / 548.0);
    const auto* pixel = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
    EXPECT_GT(pixel[0], 235);
    EXPECT_GT(pixel[1], 235);
    EXPECT_GT(pixel[2], 235);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(picture);
    EXPECT_TRUE(screen()->getClearDialog()->isVisible());
    const std::string post = "host: post 0 I solved a NumberPlace puzzle (Beginner) in " +
                             clockText(screen()->getElapsedTime()) + "! #NumberPlace image " + path;
    EXPECT_NE(std::find(game->hostLog().begin(), game->hostLog().end(), post), game->hostLog().end()) << post;
}

// --- damaged records ---

// Parts of a history or check sheet the rules cannot use are left out; the inputs are whole.
TEST_F(PlayScreen, AProgressRecordWithUnusableStepsKeepsItsUsableParts)
{
    execute(
        "insert into question_results values (7, 12, 1);"
        R"(insert into question_inputs values (7, '{"2":{"memo":[],"number":"4"}}',)"
        R"( '[[{"newNumber":"4","oldNumber":[],"selectMass":"2"}],[{"newNumber":{},"oldNumber":[],"selectMass":"3"}]]',)"
        R"( '{"1":"x","2":2}', 2);)");
    open();
    EXPECT_EQ(screen()->getPuzzle().getNumberFromMass(2), 4);
    EXPECT_EQ(screen()->getHistory().stepCount(), 1);
    run("tap @Button_prev\ntap @Button_next\n" + enter(10, 1) + "tap @Button_back\ntap \"Go Back\"\nwait 1");
    EXPECT_TRUE(playJson::readHistories(row("question_inputs").at("histories")));
    EXPECT_EQ(row("question_results").at("time"), "12");
}

// A progress text that is no longer what the game wrote (a flipped bit, another program's
// edit) is never taken for a fresh board: the player is told, nothing is saved over it, and
// starting afresh first keeps the stored rows in a file of their own.
TEST_F(PlayScreen, ADamagedProgressTextIsToldAndKeptAsideBeforeStartingAfresh)
{
    const std::string told =
        "This puzzle could not be opened: its saved progress is damaged and cannot be read. Your "
        "saved progress is kept as it was.";
    struct Case {
        const char* inputs;
        const char* histories;
        const char* checks;
    };
    const Case cases[] = {
        {"not json", "[]", kFreshChecks},
        {R"({"2":{"memo":["4",7,"x"],"number":5},"3":"q"})", "[]", kFreshChecks},  // members of the wrong type
        {R"({"2":{"memo":[],"numbes":"4"}})", "[]", kFreshChecks},                 // one flipped bit
        {R"({"2":{"memo":[],"number":"4"}})", "[1,", kFreshChecks},
        {R"({"2":{"memo":[],"number":"4"}})", "[]", "{"},
        {"null", "null", "null"},
        {R"({"2":{"memo":[],"number":1e400}})", "[]", kFreshChecks},  // a number beyond a double
    };
    int keptFiles = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputs);
        execute(std::string("delete from question_results; delete from question_inputs;"
                            "insert into question_results values (7, 12, 1);"
                            "insert into question_inputs values (7, '") +
                c.inputs + "', '" + c.histories + "', '" + c.checks + "', 3);");
        const auto stored = row("question_inputs");
        open();
        EXPECT_EQ(shownWithText(told).size(), 1u);
        run("tap \"Back\"\nwait 1");
        EXPECT_EQ(row("question_inputs"), stored) << "nothing saved over it";
        EXPECT_EQ(row("question_results").at("time"), "12");

        open();
        run("tap \"Start afresh\"\nwait 1");
        const std::string kept =
            directory + "gamedata.db.question-7.damaged" + (keptFiles++ == 0 ? "" : "-" + std::to_string(keptFiles));
        ASSERT_TRUE(std::filesystem::exists(kept)) << kept;
        const std::string text = fileBytes(kept);
        EXPECT_NE(text.find(std::string("question_inputs.inputs: ") + c.inputs + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("question_results.time: 12\n"), std::string::npos) << text;
        if (keptFiles == 1) {  // later notices wait for the one showing
            EXPECT_EQ(shownWithText("The damaged progress is kept in " + kept + ".").size(), 1u);
        }
        ASSERT_NE(screen(), nullptr);
        EXPECT_EQ(screen()->getPuzzle().getNumberFromMass(2), 0) << "opened fresh";
        run(enter(2, 4));
        EXPECT_TRUE(playJson::isWholeInputs(row("question_inputs").at("inputs")));
    }
}

// A result lost or no longer 1 or 2 beside readable progress: the puzzle is being played.
TEST_F(PlayScreen, ProgressWithoutAUsableResultOpensAsBeingPlayed)
{
    const char* const results[] = {"", "insert into question_results values (7, 25, 0);",
                                   "insert into question_results values (7, 25, -1);",
                                   "insert into question_results values (7, 25, 'x');"};
    for (const char* result : results) {
        SCOPED_TRACE(result);
        execute(std::string("delete from question_results; delete from question_inputs;") + result +
                "insert into question_inputs values (7, '" + savedInputsText(kQuestion, {{2, "4"}}) + "', '[]', '" +
                kFreshChecks + "', 0);");
        open();
        EXPECT_EQ(screen()->getPuzzle().getNumberFromMass(2), 4);
        EXPECT_EQ(screen()->getStatus(), 1);
        EXPECT_EQ(screen()->getElapsedTime(), *result ? 25.0f : 0.0f);
        run(enter(10, 1));
        EXPECT_EQ(row("question_inputs").at("inputs").find(R"("2":{"memo":[],"number":"4"})") != std::string::npos,
                  true);
        EXPECT_EQ(row("question_results").at("status"), "1");
    }
}

TEST_F(PlayScreen, AStoredTimeIsKeptToTheSecondAndANegativeOneStartsAtZero)
{
    const std::pair<const char*, int64_t> cases[] = {{"-30", 0}, {"99999999999", 99999999999}};
    for (const auto& [stored, elapsed] : cases) {
        SCOPED_TRACE(stored);
        execute(std::string("delete from question_results; insert into question_results values (7, ") + stored +
                ", 1);");
        open();
        EXPECT_EQ(screen()->getElapsedTime(), elapsed);
        EXPECT_EQ(dumped("timeLabel").at(0).at("text").to_str(), clockText(elapsed));
    }
}

TEST_F(PlayScreen, AnUnusableQuestionIsToldAndItsRecordsAreLeftAlone)
{
    TearDown();
    std::string wrongGiven = kQuestion;
    wrongGiven[0] = wrongGiven[0] == '9' ? '1' : '9';
    startGame({{kQuestionId, kQuestion.substr(0, 80), kAnswer}, {8, "abc", "def"}, {9, wrongGiven, kAnswer}});
    for (int id : {kQuestionId, 8, 9, 99}) {
        SCOPED_TRACE(id);
        open(id);
        ASSERT_NE(screen(), nullptr);
        EXPECT_EQ(shownWithText("This puzzle could not be opened: its puzzle is damaged and cannot be read. Your saved "
                                "progress is kept as it was.")
                      .size(),
                  1u);
        run(enter(2, 4) + "tap \"OK\"\nwait 1");
        EXPECT_TRUE(row("question_results", id).empty());
        EXPECT_TRUE(row("question_inputs", id).empty());
    }
}

TEST_F(PlayScreen, TheSceneFileHoldsEveryNodeTheScreenFinds)
{
    open();
    struct Expected {
        std::string name, type;
        int tag;
    };
    std::vector<Expected> expected = {{"timeLabel", "TextWidget", -1},  {"levelLabel", "TextWidget", -1},
                                      {"blankLabel", "TextWidget", -1}, {"Button_erase", "Button", -1},
                                      {"Button_prev", "Button", -1},    {"Button_next", "Button", -1},
                                      {"Button_back", "Button", -1},    {"Button_yosoku", "ImageWidget", -1}};
    for (int digit = 1; digit <= 9; ++digit) {
        const std::string d = std::to_string(digit);
        expected.push_back({"Button_" + d, "Button", digit});
        expected.push_back({"button_check" + d, "Button", digit});
        expected.push_back({"image_check" + d, "ImageWidget", -1});
    }
    for (const Expected& node : expected) {
        const auto found = dumped(node.name);
        ASSERT_EQ(found.size(), 1u) << node.name;
        EXPECT_EQ(found[0].at("type").to_str(), node.type) << node.name;
        if (node.tag != -1) {
            EXPECT_EQ(found[0].at("tag").get<double>(), node.tag) << node.name;
        }
    }
    // The number keys are big enough for a thumb.
    EXPECT_GE(dumped("Button_5").at(0).at("w").get<double>(), 44);
    EXPECT_GE(dumped("Button_5").at(0).at("h").get<double>(), 44);
}
