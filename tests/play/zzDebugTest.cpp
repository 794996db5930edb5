#include "play/PlayScreen.h"
#include <iostream>
TEST_F(PlayScreen, DebugDump) {
    open();
    std::string text = game->dumpText();
    for (size_t at = 0; (at = text.find("\n", at)) != std::string::npos; ++at) {}
    std::cout << text.substr(0, 6000) << std::endl;
    run("tap @Button_yosoku");
    std::cout << "memo " << screen()->getMemoMode() << std::endl;
}
