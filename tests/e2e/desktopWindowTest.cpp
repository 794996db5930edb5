// The program in a real window on a private X server: how large it opens, that it comes back
// at the size it was left (maximised too) and fits with its title bar, that its frame is drawn
// at the window's own pixels with every line of one kind at one width, that the real mouse's
// clicks and hovers count, that the clock stands still while the window is minimised; and the
// plain message when there is no display at all.
#include "VirtualDisplay.h"
#include "programRun.h"
#include "support/TemporaryDirectory.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

// A PNG's pixels as r, g, b, row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;

    explicit Picture(const std::string& path)
    {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded)
            return;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        width = rgba->w;
        height = rgba->h;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
                rgb.insert(rgb.end(), p, p + 3);
            }
        SDL_FreeSurface(rgba);
    }
    // The mean brightness (r + g + b) of the pixels in a box.
    double brightness(int x0, int y0, int x1, int y1) const
    {
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c)
                    sum += rgb[(size_t(y) * width + x) * 3 + c];
        return sum / double((x1 - x0) * (y1 - y0));
    }
    bool is(int x, int y, std::array<uint8_t, 3> colour) const
    {
        const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
        return p[0] == colour[0] && p[1] == colour[1] && p[2] == colour[2];
    }
    // The lengths of the runs of `colour` along a column or a row, from `from` to `to` pixels.
    std::vector<int> runs(std::array<uint8_t, 3> colour, bool alongColumn, int at, int from, int to) const
    {
        std::vector<int> found;
        int length = 0;
        for (int i = from; i <= to; ++i) {
            if (i < to && (alongColumn ? is(at, i, colour) : is(i, at, colour))) {
                ++length;
            } else if (length > 0) {
                found.push_back(length);
                length = 0;
            }
        }
        return found;
    }
};

const std::array<uint8_t, 3> thinLine = {216, 208, 192};
const std::array<uint8_t, 3> thickLine = {43, 45, 66};

bool allEqual(const std::vector<int>& widths)
{
    return std::adjacent_find(widths.begin(), widths.end(), std::not_equal_to<>()) == widths.end();
}

// The game in a window (at scale 1: a pixel a design point) that plays script lines as they are
// sent, and the real mouse on its display, moved by xdotool.
class LiveWindow {
public:
    // An empty `scale`: as the player left it, or as large as fits.
    LiveWindow(const VirtualDisplay& display, const std::string& dir, const std::string& scale = "1")
        : display_(display),
          dir_(dir),
          game_(arguments(dir, scale), dir, {"DISPLAY=" + display.name(), "ASAN_OPTIONS=detect_leaks=0"})
    {
    }
    // Sends the lines and waits until the game has played them.
    bool play(const std::string& lines)
    {
        const std::string mark = dir_ + "played-" + std::to_string(++marks_) + ".json";
        game_.send(lines + "dump " + mark + "\n");
        for (int tries = 0; tries < 300 && !std::filesystem::exists(mark); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return std::filesystem::exists(mark);
    }
    // Lets the window run for `seconds` (a script line that waits) while xdotool does `commands`.
    bool whileRunning(double seconds, const std::string& commands)
    {
        game_.send("wait " + std::to_string(seconds) + "\n");
        return xdotool(commands);
    }
    bool xdotool(const std::string& commands) const
    {
        return std::system(("DISPLAY=" + display_.name() + " xdotool " + commands + " >/dev/null").c_str()) == 0;
    }
    std::string window() const { return window_; }
    // What a command run on the display printed.
    std::string output(const std::string& command) const
    {
        FILE* pipe = popen(("DISPLAY=" + display_.name() + " " + command).c_str(), "r");
        std::string text;
        char chunk[256];
        while (pipe && fgets(chunk, sizeof chunk, pipe))
            text += chunk;
        if (pipe)
            pclose(pipe);
        return text;
    }
    bool findWindow()
    {
        long id = std::atol(output("xdotool search --sync --name NumberPlace").c_str());
        window_ = id ? std::to_string(id) : "";
        return id != 0;
    }
    ProgramRun finish()
    {
        game_.send("quit\n");
        return game_.finish();
    }

private:
    static std::vector<std::string> arguments(const std::string& dir, const std::string& scale)
    {
        std::vector<std::string> args = {"--writable-dir", dir + "data", "--script", "-"};
        if (!scale.empty())
            args.insert(args.begin(), {"--scale", scale});
        return args;
    }

    const VirtualDisplay& display_;
    std::string dir_;
    RunningNumberplace game_;
    std::string window_;
    int marks_ = 0;
};

bool haveXdotool() { return std::system("command -v xdotool >/dev/null") == 0; }

// openbox on a display, for a window with a title bar and borders that can be minimised.
class WindowManager {
public:
    explicit WindowManager(const VirtualDisplay& display) : pid_(fork())
    {
        if (pid_ == 0) {
            setenv("DISPLAY", display.name().c_str(), 1);
            execlp("openbox", "openbox", static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    ~WindowManager()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

private:
    pid_t pid_;
};

class DesktopWindow : public testing::Test {
protected:
    // Runs the game in a window on `display` with `script`; the frame files land in `dir`.
    ProgramRun window(const VirtualDisplay& display, std::vector<std::string> args, const std::string& script)
    {
        args.insert(args.end(), {"--writable-dir", dir + "data", "--script", "-"});
        // The desktop's X and GL libraries keep memory to the end: no leak check here.
        return runNumberplace(args, script, dir, {"DISPLAY=" + display.name(), "ASAN_OPTIONS=detect_leaks=0"});
    }
    TemporaryDirectory scratch;
    const std::string dir = scratch.path();
};

TEST_F(DesktopWindow, WithoutADisplayItSaysToUseHeadlessAndStopsWithStatusOne)
{
    ProgramRun run = runNumberplace({"--writable-dir", dir + "data"}, "", dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

TEST_F(DesktopWindow, NeverOpensLargerThanTheScreenAndComesBackAtTheSizeItWasLeft)
{
    VirtualDisplay small("800x600");
    if (!small.isRunning())
        GTEST_SKIP() << "no Xvfb to open a window on";
    struct Case {
        std::vector<std::string> args;
        int width, height;
    };
    const Case cases[] = {
        {{"--scale", "2"}, 350, 600},  // 640 x 1096 asked: the screen's height, aspect kept
        {{"--scale", "1"}, 320, 548},  // fits: as asked, and remembered for the next run
        {{}, 320, 548},
    };
    for (const Case& c : cases) {
        ProgramRun run = window(small, c.args, "wait 0.3\nframe " + dir + "frame.png\n");
        ASSERT_EQ(run.status, 0) << run.err;
        Picture frame(dir + "frame.png");
        EXPECT_EQ(frame.width, c.width) << (c.args.empty() ? "remembered" : c.args[1]);
        EXPECT_EQ(frame.height, c.height) << (c.args.empty() ? "remembered" : c.args[1]);
    }
    EXPECT_NE(readFile(dir + "data/UserSettings.xml").find("desktopWindowWidth"), std::string::npos);
}

TEST_F(DesktopWindow, ASecondGameRefusedTheFolderWritesNothingInIt)
{
    VirtualDisplay small("800x600");
    if (!small.isRunning())
        GTEST_SKIP() << "no Xvfb to open a window on";
    ASSERT_EQ(window(small, {"--scale", "1"}, "wait 0.3\n").status, 0);
    RunningNumberplace first({"--headless", "--writable-dir", dir + "data", "--script", "-"}, dir);
    first.send("dump " + dir + "first.json\n");
    for (int tries = 0; tries < 300 && !std::filesystem::exists(dir + "first.json"); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(std::filesystem::exists(dir + "first.json"));
    const std::string settings = dir + "data/UserSettings.xml";
    const std::string before = readFile(settings);
    const auto writtenBefore = std::filesystem::last_write_time(settings);

    // Another size than the one kept: a second game that remembered its window would show.
    const ProgramRun second = window(small, {"--scale", "2"}, "wait 0.3\nquit\n");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.err.find("already using the data folder"), std::string::npos) << second.err;
    EXPECT_EQ(readFile(settings), before);
    EXPECT_EQ(std::filesystem::last_write_time(settings), writtenBefore);
    first.send("quit\n");
    EXPECT_EQ(first.finish().status, 0);
}

TEST_F(DesktopWindow, TheClickThatBringsTheWindowToTheFrontIsATouch)
{
    VirtualDisplay display("800x600");
    if (!display.isRunning() || !haveXdotool())
        GTEST_SKIP() << "no Xvfb and xdotool to click a window with";
    LiveWindow game(display, dir);
    ASSERT_TRUE(game.play("wait 0.5\n") && game.findWindow());
    // Another window had the keyboard; the click on the level's row both focuses the window and
    // opens the level.
    ASSERT_TRUE(game.xdotool("windowfocus --sync $(DISPLAY=" + display.name() + " xdotool search --maxdepth 0 '')"));
    ASSERT_TRUE(game.whileRunning(
        1.5, "mousemove --window " + game.window() + " 160 104 windowfocus " + game.window() + " click 1"));
    ASSERT_TRUE(game.play("dump " + dir + "after.json\n"));
    EXPECT_NE(readFile(dir + "after.json").find("\"scene\": \"QuestionSelect\""), std::string::npos);
    EXPECT_EQ(game.finish().status, 0);
}

TEST_F(DesktopWindow, TheMouseShowsAKeysHoverLookAndTakesItAwayOverTheBoard)
{
    VirtualDisplay display("800x600");
    if (!display.isRunning() || !haveXdotool())
        GTEST_SKIP() << "no Xvfb and xdotool to move the mouse with";
    LiveWindow game(display, dir);
    ASSERT_TRUE(game.play("wait 0.3\ntap 160 444\nwait 1\ntap 160 484\nwait 1.5\n") && game.findWindow());
    // The key 5 spans design x 258..314, y 102..146: window pixels 258..314 across, 402..446 down.
    const std::string key = "mousemove --window " + game.window() + " 286 424";
    const std::string board =
        "mousemove --window " + game.window() + " 100 200 mousemove --window " + game.window() + " 160 210";
    ASSERT_TRUE(game.whileRunning(0.5, key));
    ASSERT_TRUE(game.play("frame " + dir + "hovered.png\n"));
    ASSERT_TRUE(game.whileRunning(0.5, board));
    ASSERT_TRUE(game.play("frame " + dir + "plain.png\n"));
    EXPECT_EQ(game.finish().status, 0);

    const Picture hovered(dir + "hovered.png"), plain(dir + "plain.png");
    ASSERT_EQ(hovered.width, 320);
    ASSERT_EQ(plain.width, 320);
    EXPECT_LT(hovered.brightness(262, 406, 310, 442), plain.brightness(262, 406, 310, 442) - 5);
    EXPECT_EQ(hovered.brightness(6, 402, 62, 446), plain.brightness(6, 402, 62, 446)) << "the key 1 never hovered";
}

// The number after `label` in `text`, or -1.
int numberAfter(const std::string& text, const std::string& label)
{
    size_t at = text.find(label);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + label.size());
}

TEST_F(DesktopWindow, AtScaleTwoOnAFullHdScreenTheWindowAndItsTitleBarFit)
{
    VirtualDisplay display("1920x1080");
    if (!display.isRunning() || !haveXdotool() || std::system("command -v openbox xwininfo >/dev/null") != 0)
        GTEST_SKIP() << "no Xvfb, xdotool, openbox and xwininfo for a framed window";
    const WindowManager manager(display);
    {
        LiveWindow game(display, dir, "2");
        ASSERT_TRUE(game.play("wait 1\n") && game.findWindow());
        const std::string geometry = game.output("xwininfo -id " + game.window());
        const std::string extents = game.output("xprop -id " + game.window() + " _NET_FRAME_EXTENTS");
        EXPECT_EQ(game.finish().status, 0);
        // _NET_FRAME_EXTENTS: left, right, top, bottom.
        int left = 0, right = 0, top = 0, bottom = 0;
        ASSERT_EQ(
            std::sscanf(extents.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &left, &right, &top, &bottom),
            4)
            << extents;
        EXPECT_GT(top, 0) << "the window manager drew a title bar";
        const int y = numberAfter(geometry, "Absolute upper-left Y:"), height = numberAfter(geometry, "Height:");
        EXPECT_GE(y - top, 0) << geometry;
        EXPECT_LE(y + height + bottom, 1080) << geometry;
        EXPECT_GT(height, 1000) << "as large as fits";
    }
}

// Where the window manager put the window and what it drew around it.
struct Placed {
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, right = 0, top = 0, bottom = 0;
};

Placed placed(const LiveWindow& game)
{
    const std::string geometry = game.output("xwininfo -id " + game.window());
    const std::string extents = game.output("xprop -id " + game.window() + " _NET_FRAME_EXTENTS");
    Placed at;
    at.x = numberAfter(geometry, "Absolute upper-left X:");
    at.y = numberAfter(geometry, "Absolute upper-left Y:");
    at.width = numberAfter(geometry, "Width:");
    at.height = numberAfter(geometry, "Height:");
    std::sscanf(extents.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &at.left, &at.right, &at.top,
                &at.bottom);
    return at;
}

TEST_F(DesktopWindow, OpensAsLargeAsFitsAndAWindowMaximisedAtQuitComesBackMaximised)
{
    VirtualDisplay display("1920x1080");
    if (!display.isRunning() || !haveXdotool() || std::system("command -v openbox xwininfo xprop >/dev/null") != 0)
        GTEST_SKIP() << "no Xvfb, xdotool, openbox, xwininfo and xprop for a framed window";
    const WindowManager manager(display);
    Placed first;
    {
        LiveWindow game(display, dir, "");
        ASSERT_TRUE(game.play("wait 1\n") && game.findWindow());
        first = placed(game);
        ASSERT_GT(first.top, 0) << "the window manager drew a title bar";
        EXPECT_GE(first.y - first.top, 0);
        EXPECT_LE(first.y + first.height + first.bottom, 1080);
        EXPECT_GE(first.y + first.height + first.bottom, 1078) << "as large as fits: " << first.height;
        // A double click on the title bar maximises.
        const std::string titleBar =
            std::to_string(first.x + first.width / 2) + " " + std::to_string(first.y - first.top / 2);
        ASSERT_TRUE(game.xdotool("mousemove --sync " + titleBar + " click --repeat 2 --delay 80 1"));
        ASSERT_TRUE(game.play("wait 1\n"));
        ASSERT_GT(placed(game).width, 1800) << "maximised";
        EXPECT_EQ(game.finish().status, 0);
    }
    LiveWindow again(display, dir, "");
    ASSERT_TRUE(again.play("wait 1\n") && again.findWindow());
    EXPECT_GT(placed(again).width, 1800) << "back maximised";
    EXPECT_EQ(again.finish().status, 0);
    const std::string settings = readFile(dir + "data/UserSettings.xml");
    EXPECT_NE(settings.find(std::to_string(first.height)), std::string::npos) << "the size before it was maximised";
}

// The stored clock of the one puzzle played, in whole seconds, or -1.
int storedClock(const LiveWindow& game, const std::string& dir)
{
    const std::string time =
        game.output("sqlite3 " + dir + "data/gamedata.db 'SELECT time FROM question_results' 2>/dev/null");
    return time.empty() ? -1 : std::atoi(time.c_str());
}

TEST_F(DesktopWindow, TheClockStandsStillWhileTheWindowIsMinimised)
{
    VirtualDisplay display("1920x1080");
    if (!display.isRunning() || !haveXdotool() || std::system("command -v openbox sqlite3 >/dev/null") != 0)
        GTEST_SKIP() << "no Xvfb, xdotool, openbox and sqlite3 to minimise a window with";
    const WindowManager manager(display);
    LiveWindow game(display, dir);
    ASSERT_TRUE(game.play("wait 0.3\ntap 160 444\nwait 1\ntap 160 484\nwait 2\n") && game.findWindow());

    // Leaving the app saves the clock; 12 seconds away must not reach it.
    const double away = 12;
    ASSERT_TRUE(game.whileRunning(away + 2, "windowminimize --sync " + game.window()));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const int atMinimise = storedClock(game, dir);
    ASSERT_GE(atMinimise, 1) << "saved as the window went";
    std::this_thread::sleep_for(std::chrono::duration<double>(away - 0.5));
    ASSERT_TRUE(game.xdotool("windowactivate --sync " + game.window()));
    ASSERT_TRUE(game.play("wait 1\n"));
    EXPECT_EQ(game.finish().status, 0);
    // Back for the rest of the wait (2 s) and one more second, give or take a tick.
    const int shown = storedClock(game, dir) - atMinimise;
    EXPECT_GE(shown, 2);
    EXPECT_LE(shown, 4) << "the clock took the time away";
}

TEST_F(DesktopWindow, EveryLineOfOneKindHasOneWidthAtEveryWindowSize)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << "no Xvfb to open a window on";
    for (const char* scale : {"1", "1.5", "1.72"}) {
        std::filesystem::remove_all(dir + "data");
        const std::string list = dir + "list.png", play = dir + "play.png";
        ProgramRun run =
            window(display, {"--scale", scale},
                   "wait 0.3\ntap 160 444\nwait 2\nframe " + list + "\ntap 160 484\nwait 3\nframe " + play + "\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const Picture rows(list), board(play);
        const float s = std::min(float(board.width) / 320, float(board.height) / 548);
        auto pixel = [s](float designPoints) { return int(designPoints * s); };

        // The rules between the rows of the question list, down the middle of the list.
        std::vector<int> rules = rows.runs(thinLine, true, pixel(160), pixel(548 - 504), pixel(548 - 100));
        EXPECT_GE(rules.size(), 9u) << scale;
        EXPECT_TRUE(allEqual(rules)) << scale << ": rules " << testing::PrintToString(rules);

        // Down the board's second column and along its second row: six thin lines and two
        // thick ones each way.
        const int top = pixel(548 - 508), bottom = pixel(548 - 188);
        const std::vector<int> thinDown = board.runs(thinLine, true, pixel(52), top, bottom);
        const std::vector<int> thinAcross = board.runs(thinLine, false, pixel(548 - 455), 0, pixel(318));
        EXPECT_EQ(thinDown.size(), 6u) << scale << ": " << testing::PrintToString(thinDown);
        EXPECT_TRUE(allEqual(thinDown) && allEqual(thinAcross) && thinDown == thinAcross)
            << scale << ": thin " << testing::PrintToString(thinDown) << " " << testing::PrintToString(thinAcross);
        const std::vector<int> thickAcross = board.runs(thickLine, false, pixel(548 - 455), 0, pixel(318));
        const std::vector<int> thickDown = board.runs(thickLine, true, pixel(52), top + pixel(3), bottom - pixel(1));
        EXPECT_EQ(thickAcross.size(), 2u) << scale;
        EXPECT_TRUE(allEqual(thickAcross) && thickAcross == thickDown)
            << scale << ": thick " << testing::PrintToString(thickAcross) << " " << testing::PrintToString(thickDown);
    }
}

}  // namespace
