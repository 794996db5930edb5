// The clock of a page that is leaving. A browser may end a leaving page before its last store
// reaches IndexedDB (WebKit does, on a reload or a closed tab), and the seconds played since
// the move before are lost with it. The page keeps them where it can write at once, and the
// next start folds them into the result through the store, as a save would have.
#include "engine/core/Director.h"
#include "play/rules/PlaySession.h"
#include "play/screen/NumberPlaceLayer.h"
#include "store/TableQuestionResults.h"
#include "web/pageCalls.h"

#include <emscripten.h>

#include <string>

namespace {

NumberPlaceLayer* unfinishedPlay()
{
    // Before the game has started, or once it has ended, there is no puzzle in play.
    engine::Director* director = engine::Director::instanceIfAny();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!scene || scene->getName() != "NumberPlace")
        return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        auto* play = dynamic_cast<NumberPlaceLayer*>(child);
        if (play && play->getStatus() == PlaySession::kPlaying)
            return play;
    }
    return nullptr;
}

}  // namespace

extern "C" {

// "<question id> <whole seconds>" of the puzzle being played, or "" when none is.
EMSCRIPTEN_KEEPALIVE const char* np_clock()
{
    static std::string clock;
    clock.clear();
    if (const NumberPlaceLayer* play = unfinishedPlay())
        clock = std::to_string(play->getQuestionId()) + " " + std::to_string(static_cast<int>(play->getElapsedTime()));
    return clock.c_str();
}

// A leaving page's clock: the question's stored time becomes `seconds` when it is being played
// (or had no result yet: the leaving save was its first) and its stored time is less; a
// cleared question keeps what it has.
EMSCRIPTEN_KEEPALIVE void np_fold_clock(int questionId, int seconds)
{
    const Read<QuestionResult> read = TableQuestionResults::findOneById(questionId);
    if (!read.ok())
        return;
    const QuestionResult& result = read.value();
    if (result.status == PlaySession::kCleared || result.time >= seconds)
        return;
    if (!TableQuestionResults::update(questionId, seconds, PlaySession::kPlaying).ok())
        page::log("numberplace: the clock of the last visit could not be kept");
}

}  // extern "C"
