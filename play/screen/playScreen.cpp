// The play screen, made known to the shell's screen factory; it saves the puzzle in play when
// the app goes to the background.
#include "play/screen/NumberPlaceLayer.h"
#include "shell/AppDelegate.h"
#include "shell/screenFactory.h"

namespace {

const ScreenRegistration numberPlace(
    ScreenKind::NumberPlace,
    [](const ScreenArguments& arguments) {
        return NumberPlaceLayer::createScene(arguments.category, arguments.questionId, arguments.offsetIdx);
    },
    &AppDelegate::saveUnfinishedPlay<NumberPlaceLayer>);

}  // namespace
