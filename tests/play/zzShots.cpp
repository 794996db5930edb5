#include "play/PlayScreen.h"
TEST_F(PlayScreen, Shots) {
    open();
    run("wait 1\nshot /tmp/playshots/1_empty.png");
    run(enter(2, 4) + enter(3, 6) + "tap @Button_yosoku\n" + enter(5, 1) + "tap @Button_2\ntap @Button_3\ntap @Button_5\ntap @Button_7\ntap @Button_8\ntap @Button_9\n" + enter(6,4) + "tap @Button_6\n" + enter(7,1) + "tap @Button_9\ntap @Button_yosoku\n" + tapMass(40) + "shot /tmp/playshots/2_memo.png");
    run("tap @button_check5\ntap @button_check4\ntap @button_check4\ntap @button_check9\nshot /tmp/playshots/3_checks.png");
    std::string fill;
    for (int m = 0; m < 81; ++m) if (samplePuzzle::kQuestion[m] == '0' && m != 78 && m != 2) fill += enter(m, samplePuzzle::kAnswer[m] - '0');
    run(fill + enter(78, 2) + "wait 0.5\nshot /tmp/playshots/4_wrong.png");
    run("tap \"OK\"\nwait 0.5\n" + enter(78, 1) + "wait 0.5\nshot /tmp/playshots/5_clear.png");
    run("tap @Button_back\nwait 0.5");
    run("tap \"OK\"\nwait 1\nshot /tmp/playshots/6_list.png");
}
