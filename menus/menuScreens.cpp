// The two list screens, made known to the shell's screen factory.
#include "menus/QuestionSelectLayer.h"
#include "menus/SelectLayer.h"
#include "shell/screenFactory.h"

namespace {

const ScreenRegistration categorySelect(ScreenKind::CategorySelect,
                                        [](const ScreenArguments&) { return SelectLayer::createScene(); });

const ScreenRegistration questionSelect(ScreenKind::QuestionSelect, [](const ScreenArguments& arguments) {
    return QuestionSelectLayer::createScene(arguments.category, arguments.offsetIdx);
});

}  // namespace
