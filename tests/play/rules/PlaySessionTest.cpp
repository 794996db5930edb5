#include "play/rules/PlaySession.h"
#include "play/rules/playJson.h"
#include "play/rules/samplePuzzle.h"
#include "support/savedInputs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

using samplePuzzle::kAnswer;
using samplePuzzle::kQuestion;

namespace {

constexpr int kQuestionId = 7;
const char* const kFreshChecks = R"({"1":0,"2":0,"3":0,"4":0,"5":0,"6":0,"7":0,"8":0,"9":0})";

// A store that hands out the records it was given and writes each save down as one line; a
// failure set for a kind of record makes its loads or saves fail with that reason.
struct RecordingStore : PlayStore {
    Loaded<StoredQuestion> loadQuestion(int questionId) override
    {
        writes.push_back("load question " + std::to_string(questionId));
        return {question, outcomeOf(questionReadFailure)};
    }
    Loaded<StoredResult> loadResult(int questionId) override
    {
        writes.push_back("load result " + std::to_string(questionId));
        return {result, outcomeOf(resultReadFailure)};
    }
    Loaded<StoredProgress> loadProgress(int questionId) override
    {
        writes.push_back("load progress " + std::to_string(questionId));
        return {progress, outcomeOf(progressReadFailure)};
    }
    PlayStoreOutcome saveMove(int questionId, int64_t time, int status, const StoredProgress& saved) override
    {
        writes.push_back("save " + std::to_string(questionId) + " " + std::to_string(time) + " " +
                         std::to_string(status) + " " + saved.histories + " " + saved.checks + " " +
                         std::to_string(saved.historyPoint));
        lastInputs = saved.inputs;
        return outcomeOf(saveFailure);
    }
    static PlayStoreOutcome outcomeOf(const std::string& failure)
    {
        return failure.empty() ? PlayStoreOutcome::done() : PlayStoreOutcome::failed(failure);
    }
    // The lines written since the last call.
    std::vector<std::string> take() { return std::exchange(writes, {}); }

    StoredQuestion question{kQuestion, kAnswer};
    StoredResult result;
    StoredProgress progress;
    std::vector<std::string> writes;
    std::string lastInputs;
    std::string questionReadFailure;
    std::string resultReadFailure;
    std::string progressReadFailure;
    std::string saveFailure;
};

// A session opened on a question as the play screen opens it, with the store's records.
class PlaySessionTest : public testing::Test {
protected:
    void open(const std::string& question = kQuestion)
    {
        store.question.question = question;
        session = PlaySession(store, kQuestionId);
        store.take();
    }
    // The stored progress of every blank mass holding its answer but `skipped`.
    void storeAnswersExcept(int skipped, const std::string& histories, int point)
    {
        std::map<int, std::string> numbers;
        for (int mass = 0; mass < 81; ++mass) {
            if (kQuestion[mass] == '0' && mass != skipped)
                numbers[mass] = kAnswer.substr(mass, 1);
        }
        store.result = {1, 40};
        store.progress = {savedInputsText(kQuestion, numbers), histories, kFreshChecks, point};
    }
    // The last step as it is stored.
    std::string lastStep() const
    {
        const std::string text = playJson::historiesText({session.getHistory().getSteps().back()});
        return text.substr(1, text.size() - 2);
    }
    std::vector<int> memoOf(int mass) const { return session.getPuzzle().getMemo(mass).digits(); }
    int numberOf(int mass) const { return session.getPuzzle().getNumberFromMass(mass); }

    RecordingStore store;
    PlaySession session{store, kQuestionId};
};

}  // namespace

TEST_F(PlaySessionTest, EveryMoveIsStoredInItsExactShape)
{
    open(std::string(81, '0'));
    session.inputNumber(5, 4);
    EXPECT_EQ(store.take(),
              (std::vector<std::string>{R"(save 7 0 1 [[{"newNumber":"4","oldNumber":[],"selectMass":"5"}]] )" +
                                        std::string(kFreshChecks) + " 1"}));
    EXPECT_NE(store.lastInputs.find(R"("5":{"memo":[],"number":"4"})"), std::string::npos);

    session.toggleMemoMode();
    session.inputNumber(3, 5);
    session.inputNumber(3, 2);
    session.toggleMemoMode();
    const MoveResult move = session.inputNumber(0, 5);
    EXPECT_EQ(move.masses, (std::vector<int>{0, 3})) << "the acted-on mass, then the peers that lost the 5";
    EXPECT_EQ(lastStep(), R"([{"newNumber":"5","oldNumber":[],"selectMass":"0"},)"
                          R"({"newNumber":["2"],"oldNumber":["5","2"],"selectMass":"3"}])");

    // Over a number the old side is the number; a memo input stores the whole memo array.
    session.toggleMemoMode();
    session.inputNumber(0, 8);
    EXPECT_EQ(lastStep(), R"([{"newNumber":["8"],"oldNumber":"5","selectMass":"0"}])");
    session.toggleMemoMode();
    session.deleteNumber(0);
    EXPECT_EQ(lastStep(), R"([{"newNumber":"","oldNumber":"5","selectMass":"0"}])");
    EXPECT_EQ(session.getHistory().getHistoryPoint(), 6);
    EXPECT_EQ(store.take().size(), 5u) << "five moves, one save each";
}

TEST_F(PlaySessionTest, MovesOnGivenMassesOrWithoutADigitDoNothing)
{
    open();
    for (const MoveResult& move : {session.inputNumber(0, 4), session.inputNumber(2, 0), session.inputNumber(2, 10),
                                   session.deleteNumber(0), session.historyPrevious(), session.historyNext()}) {
        EXPECT_FALSE(move.changed);
    }
    EXPECT_TRUE(store.take().empty());
    EXPECT_EQ(session.getHistory().stepCount(), 0);
}

TEST_F(PlaySessionTest, UndoRestoresThePeersAndEndsOnTheActedOnMass)
{
    open();
    session.toggleMemoMode();
    session.inputNumber(37, 5);
    session.inputNumber(22, 2);
    session.inputNumber(22, 5);
    session.inputNumber(30, 5);
    session.toggleMemoMode();
    session.inputNumber(30, 9);
    session.inputNumber(40, 5);
    EXPECT_EQ(memoOf(22), std::vector<int>{2});

    const MoveResult undo = session.historyPrevious();
    EXPECT_EQ(undo.selectMass, 40);
    EXPECT_EQ(undo.masses, (std::vector<int>{30, 22, 37, 40})) << "peers first, the acted-on mass last";
    EXPECT_EQ(memoOf(37), std::vector<int>{5});
    EXPECT_EQ(memoOf(22), (std::vector<int>{2, 5}));
    EXPECT_EQ(memoOf(30), std::vector<int>{}) << "a peer showing a number comes back by its number only";
    EXPECT_EQ(numberOf(30), 9);
    EXPECT_EQ(numberOf(40), 0);

    const MassInputs before = session.getPuzzle().getInputs();
    session.historyNext();
    session.historyPrevious();
    EXPECT_EQ(session.getPuzzle().getInputs(), before) << "redo, then undo, gives the same inputs";
}

TEST_F(PlaySessionTest, ANewInputDropsTheStepsThatCouldBeRedone)
{
    open();
    session.inputNumber(2, 1);
    session.inputNumber(3, 2);
    session.historyPrevious();
    session.inputNumber(5, 3);
    EXPECT_EQ(session.getHistory().stepCount(), 2);
    EXPECT_FALSE(session.getHistory().canRedo());
    EXPECT_EQ(playJson::historiesText(session.getHistory().getSteps()),
              R"([[{"newNumber":"1","oldNumber":[],"selectMass":"2"}],)"
              R"([{"newNumber":"3","oldNumber":[],"selectMass":"5"}]])");
}

TEST_F(PlaySessionTest, AllStepsAreSavedOnceAtTheEnd)
{
    open();
    session.inputNumber(2, 4);
    session.inputNumber(3, 6);
    session.inputNumber(5, 8);
    const MassInputs full = session.getPuzzle().getInputs();
    store.take();

    session.historyPrevious(false);
    EXPECT_TRUE(store.take().empty()) << "a step inside an all-steps run saves nothing";
    const MoveResult undoAll = session.historyPreviousAll();
    EXPECT_EQ(undoAll.masses, (std::vector<int>{2, 3})) << "each mass once";
    EXPECT_EQ(undoAll.selectMass, 2);
    EXPECT_EQ(store.take(),
              (std::vector<std::string>{"save 7 0 1 " + playJson::historiesText(session.getHistory().getSteps()) + " " +
                                        kFreshChecks + " 0"}));
    EXPECT_EQ(store.lastInputs, savedInputsText(kQuestion, {}));
    session.historyNextAll();
    EXPECT_EQ(session.getPuzzle().getInputs(), full);
    EXPECT_EQ(store.take().size(), 1u);
    session.historyNextAll();  // nothing left to redo: saved all the same
    EXPECT_EQ(store.take().size(), 1u);
}

TEST_F(PlaySessionTest, TheClearIsStoredOnceAndEndsARedoAll)
{
    // Two undone steps, the first of which completes the board.
    storeAnswersExcept(2,
                       R"([[{"newNumber":"4","oldNumber":[],"selectMass":"2"}],)"
                       R"([{"newNumber":["1"],"oldNumber":[],"selectMass":"3"}]])",
                       0);
    open();
    const MoveResult redoAll = session.historyNextAll();
    EXPECT_TRUE(redoAll.cleared);
    EXPECT_FALSE(redoAll.wrong);
    EXPECT_EQ(session.getStatus(), PlaySession::kCleared);
    EXPECT_EQ(store.take(), (std::vector<std::string>{"save 7 40 2 [] " + std::string(kFreshChecks) + " 0"}));
    EXPECT_EQ(memoOf(3), std::vector<int>{}) << "the step after the clear was not replayed";

    // A cleared puzzle takes moves but stores nothing and judges nothing again.
    const MoveResult after = session.inputNumber(2, 9);
    EXPECT_TRUE(after.changed);
    EXPECT_FALSE(after.wrong || after.cleared);
    EXPECT_TRUE(session.changeCheck(4).changed);
    EXPECT_TRUE(session.save().ok());
    EXPECT_TRUE(store.take().empty());
    EXPECT_TRUE(session.save(false).ok());
    EXPECT_EQ(store.take().size(), 1u);
}

TEST_F(PlaySessionTest, AFullWrongBoardIsReportedOnEveryEntryButNeverOnAnErase)
{
    storeAnswersExcept(2, "[]", 0);
    open();
    EXPECT_TRUE(session.inputNumber(2, 9).wrong);
    session.toggleMemoMode();
    EXPECT_TRUE(session.inputNumber(2, 1).wrong) << "a memo entry on the full board too";
    EXPECT_FALSE(session.deleteNumber(2).wrong);
    session.toggleMemoMode();
    EXPECT_FALSE(session.deleteNumber(2).wrong);
    EXPECT_TRUE(session.historyPrevious().wrong) << "undoing the erase fills the board again";
    const MoveResult right = session.inputNumber(2, 4);
    EXPECT_TRUE(right.cleared);
    EXPECT_EQ(session.getHistory().stepCount(), 0);
}

TEST_F(PlaySessionTest, ACheckMarkIsSavedWhenItChanges)
{
    open();
    EXPECT_TRUE(session.changeCheck(4).changed);
    EXPECT_TRUE(session.changeCheck(9).changed);
    EXPECT_TRUE(session.changeCheck(9).changed);
    const std::vector<std::string> writes = store.take();
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[2], R"(save 7 0 1 [] {"1":0,"2":0,"3":0,"4":1,"5":0,"6":0,"7":0,"8":0,"9":2} 0)");
    for (int digit : {0, 10, -1})
        EXPECT_FALSE(session.changeCheck(digit).changed) << digit;
    EXPECT_TRUE(store.take().empty());

    open(kQuestion.substr(0, 80));  // no usable question: nothing to overwrite
    EXPECT_TRUE(session.changeCheck(1).notSaved.empty());
    EXPECT_TRUE(store.take().empty());
}

TEST_F(PlaySessionTest, RestoreTakesWhatIsUsableAndHoldsTheClock)
{
    struct Case {
        StoredResult result;
        const char* inputs;
        const char* histories;
        int point;
        int64_t elapsed;
        int steps;
        int blanks;
    };
    const Case cases[] = {
        // never played: nothing more is read
        {{0, 50}, R"({"2":{"memo":[],"number":"4"}})", "[]", 0, 0, 0, samplePuzzle::kBlankCount},
        {{1, -30}, "not json", "[1,", 3, 0, 0, samplePuzzle::kBlankCount},
        {{1, 99999999999},
         R"({"2":{"memo":["9"],"number":"4"}})",
         R"([[{"newNumber":"4","oldNumber":[],"selectMass":"2"}]])",
         1,
         99999999999,
         1,
         samplePuzzle::kBlankCount - 1},
    };
    store.take();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputs);
        store.result = c.result;
        store.progress = {c.inputs, c.histories, R"({"4":1})", c.point};
        session = PlaySession(store, kQuestionId);
        EXPECT_EQ(store.take().size(), c.result.status > 0 ? 3u : 2u);
        EXPECT_EQ(session.getElapsedTime(), c.elapsed) << "the whole seconds stored";
        EXPECT_EQ(session.getHistory().stepCount(), c.steps);
        EXPECT_LE(session.getHistory().getHistoryPoint(), c.steps);
        EXPECT_EQ(session.getPuzzle().countBlankMass(), c.blanks);
        EXPECT_EQ(session.getCheckSheet().getState(4), c.result.status > 0 ? CheckState::Check : CheckState::None);
    }
    EXPECT_EQ(numberOf(2), 4);
    EXPECT_EQ(memoOf(2), std::vector<int>{9}) << "a memo under a number is kept";
}

// A check state is the stored number cut to a whole one; anything but 1 and 2 is none, and
// steps on to check as none does.
TEST_F(PlaySessionTest, AStoredCheckStateOutOfRangeIsNone)
{
    store.result = {1, 0};
    store.progress = {"{}", "[]", R"({"3":3,"4":2.5,"5":0.5,"6":-1})", 0};
    open();
    EXPECT_EQ(session.getCheckSheet().getState(3), CheckState::None);
    EXPECT_EQ(session.getCheckSheet().getState(4), CheckState::Batsu);
    EXPECT_EQ(session.getCheckSheet().getState(5), CheckState::None);
    EXPECT_EQ(session.getCheckSheet().getState(6), CheckState::None);
    EXPECT_TRUE(session.changeCheck(3).changed);
    EXPECT_EQ(store.take(),
              std::vector<std::string>{R"(save 7 0 1 [] {"1":0,"2":0,"3":1,"4":2,"5":0,"6":0,"7":0,"8":0,"9":0} 0)"});
}

TEST_F(PlaySessionTest, AnUndoAllThatPassesAFullWrongBoardReportsIt)
{
    storeAnswersExcept(2,
                       R"([[{"newNumber":"9","oldNumber":[],"selectMass":"2"}],)"
                       R"([{"newNumber":"","oldNumber":"9","selectMass":"2"}]])",
                       2);
    open();
    const MoveResult undoAll = session.historyPreviousAll();
    EXPECT_TRUE(undoAll.wrong);
    EXPECT_EQ(numberOf(2), 0);
}

// A record that cannot be read leaves the session unopened: the caller hears why, and no move,
// undo, check or leaving the screen writes anything over the stored play.
TEST_F(PlaySessionTest, AFailedReadReachesTheCallerAndNothingIsSavedOverTheStoredPlay)
{
    for (std::string RecordingStore::*failure :
         {&RecordingStore::questionReadFailure, &RecordingStore::resultReadFailure,
          &RecordingStore::progressReadFailure}) {
        RecordingStore failing;
        failing.result = {1, 40};
        failing.*failure = "database is locked";
        PlaySession unread(failing, kQuestionId);
        EXPECT_EQ(unread.openFailure(), "database is locked");
        EXPECT_EQ(unread.getElapsedTime(), 0) << "a clock from a record that was not read";
        failing.take();

        EXPECT_EQ(unread.inputNumber(2, 4).notSaved, "database is locked");
        EXPECT_EQ(unread.historyPrevious().notSaved, "database is locked");
        EXPECT_EQ(unread.changeCheck(3).notSaved, "database is locked");
        EXPECT_FALSE(unread.save().ok());
        EXPECT_TRUE(failing.take().empty()) << "written over a row that could not be read";
    }
}

// A save that fails says why to the caller of the move, and the next move saves the whole play
// again.
TEST_F(PlaySessionTest, AFailedSaveReachesTheCallerOfTheMove)
{
    open();
    store.saveFailure = "disk I/O error";
    const MoveResult failed = session.inputNumber(2, 4);
    EXPECT_TRUE(failed.changed);
    EXPECT_EQ(failed.notSaved, "disk I/O error");
    EXPECT_EQ(store.take().size(), 1u);
    EXPECT_EQ(session.save().failure(), "disk I/O error");
    store.take();

    store.saveFailure.clear();
    const MoveResult saved = session.inputNumber(3, 1);
    EXPECT_EQ(saved.notSaved, "");
    EXPECT_EQ(store.take().size(), 1u);
    EXPECT_NE(store.lastInputs.find(R"("2":{"memo":[],"number":"4"})"), std::string::npos) << "the failed move is lost";
}
