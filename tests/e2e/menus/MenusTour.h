#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/HeadlessGame.h"
#include "support/TemporaryDirectory.h"

// The whole game, headless, seen as the player sees it: scenes and nodes from the dump, touches
// and keys through the input script, the host's calls from its log.
class MenusTour : public ::testing::Test {
protected:
    using Rows = std::vector<std::string>;

    struct Shown {
        std::string type, name, text, image;
        float x = 0, y = 0, w = 0, h = 0;
        std::vector<int> color;  // r, g, b as the player sees it
        bool shown = false;
    };

    void SetUp() override { start(); }
    void TearDown() override { game.reset(); }

    // Starts the game (a fresh installation in a new folder of the test's own, unless
    // `writableDir` holds one) and waits out its first fade.
    void start(const std::string& writableDir = "", const std::string& language = "en");
    // Closes the game as the window does; its data stays in the directory returned.
    std::string stop();

    void run(const std::string& lines) { game->runScript(lines); }
    std::string sceneName() const;
    std::vector<Shown> nodes() const;
    // Shown label and button texts, in drawing order.
    std::vector<std::string> texts() const;
    bool showsText(const std::string& text) const;
    size_t hostCalls(const std::string& name) const;
    // The title (else the name) of the button the keys' frame stands on; empty when none shows.
    std::string framedButton() const;

    // The list on screen: its content offset, its row count, what row `row` shows.
    float listOffset() const;
    int listRows() const;
    std::vector<std::string> rowTexts(int row) const;
    std::string rowStar(int row) const;
    // The row's centre in the world, when it is in sight.
    float rowCentreY(int row) const;
    void tapRow(int row);
    // Drags the list up by `distance` points (down for negative) and lets it settle.
    void dragList(float distance);
    // Brings the whole of `row` into sight, dragging as a player would.
    void scrollToRow(int row);
    // Taps a titled button and waits out the alert's fade.
    void press(const std::string& title);

    // Rows of the category list.
    static constexpr int kBeginnerRow = 1;
    static constexpr int kOwnBeginnerRow = 7;
    // Opens the question list of the category list's row `row`.
    void openCategory(int row);

    // The question id at list position `row` of the store key.
    static int questionId(const std::string& key, int row);
    // Adds questions to the player's own beginner list, as its add button does.
    static void createOwnBeginnerQuestions(int count);

    // The test's own folder; it outlives the games.
    TemporaryDirectory scratch;
    std::unique_ptr<HeadlessGame> game;

private:
    int fresh = 0;  // fresh installations made
    Shown listContainer() const;
    float rowBottomY(int row) const;
};
