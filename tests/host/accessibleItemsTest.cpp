// What a screen reader can reach on each screen of the real game, headless.
#include "host/HeadlessGame.h"
#include "hostcore/accessibleItems.h"
#include "hostcore/nodeLookup.h"
#include "hostcore/scrollIntoSight.h"
#include "support/TemporaryDirectory.h"
#include "support/massTap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::AccessibleRole;

std::vector<AccessibleItem> reachable() { return accessibleItems(sceneOnScreen()); }

std::vector<std::string> namesOf(const std::vector<AccessibleItem>& items, AccessibleRole role)
{
    std::vector<std::string> names;
    for (const AccessibleItem& item : items)
        if (item.role == role)
            names.push_back(item.name);
    return names;
}

// The selected cell and the switches turned on.
std::vector<std::string> namesOn(const std::vector<AccessibleItem>& items)
{
    std::vector<std::string> names;
    for (const AccessibleItem& item : items)
        if (item.on)
            names.push_back(item.name);
    return names;
}

bool has(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

class AccessibleItems : public ::testing::Test {
protected:
    void openFirstBeginnerPuzzle()
    {
        game.runScript("wait 1\ntap 40 444\nwait 1\ntap 40 484\nwait 1.5\n");
        ASSERT_EQ(game.dump().get("scene").to_str(), "NumberPlace");
    }
    TemporaryDirectory folder;
    HeadlessGame game{folder.path()};
};

TEST_F(AccessibleItems, TheLevelListReadsAsRowsInScreenOrderWithTheirCounts)
{
    game.run("wait 1");
    const std::vector<AccessibleItem> items = reachable();
    const std::vector<std::string> rows = namesOf(items, AccessibleRole::ListRow);
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(
        std::vector<std::string>(rows.begin(), rows.begin() + 5),
        (std::vector<std::string>{"Beginner, 0 of 120 cleared", "Basic, 0 of 120 cleared", "Standard, 0 of 120 cleared",
                                  "Advanced, 0 of 120 cleared", "Expert, 0 of 120 cleared"}));
    // A row speaks for its labels: its count is not read a second time.
    EXPECT_FALSE(has(namesOf(items, AccessibleRole::Text), "0/120"));
    EXPECT_EQ(namesOf(items, AccessibleRole::Heading), (std::vector<std::string>{"Puzzles", "Puzzles", "My Puzzles"}));
    EXPECT_TRUE(has(namesOf(items, AccessibleRole::Button), "Share"));
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_GE(std::lround(items[i - 1].box.getMaxY()), std::lround(items[i].box.getMaxY())) << items[i].name;
}

TEST_F(AccessibleItems, AListOfPuzzlesOffersOnlyTheRowsInSight)
{
    game.runScript("wait 1\ntap 40 444\nwait 1\n");
    const std::vector<std::string> rows = namesOf(reachable(), AccessibleRole::ListRow);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), "No. 1");
    EXPECT_LT(rows.size(), 12u) << "a row scrolled out of the list cannot be tapped";

    // The last row in sight brought to the middle: the rows after it come into reach.
    scrollIntoSight(reachable().back().node);
    game.run("wait 0.1");
    const std::vector<std::string> moved = namesOf(reachable(), AccessibleRole::ListRow);
    EXPECT_TRUE(has(moved, rows.back()));
    EXPECT_TRUE(has(moved, "No. " + std::to_string(rows.size() + 3))) << moved.back();
    // Back to the first row in sight, and again: the list comes back to its start, and stays.
    for (int time = 0; time < 2; ++time) {
        const std::vector<AccessibleItem> items = reachable();
        scrollIntoSight(std::find_if(items.begin(), items.end(), [](const AccessibleItem& item) {
                            return item.role == AccessibleRole::ListRow;
                        })->node);
        game.run("wait 0.1");
    }
    EXPECT_EQ(namesOf(reachable(), AccessibleRole::ListRow), rows);
}

TEST_F(AccessibleItems, ThePlayScreenHoldsTheBoardRowByRowTheKeysAndTheClock)
{
    openFirstBeginnerPuzzle();
    std::vector<AccessibleItem> items = reachable();
    const auto grid = std::find_if(items.begin(), items.end(),
                                   [](const AccessibleItem& item) { return item.role == AccessibleRole::Grid; });
    ASSERT_NE(grid, items.end());
    const int gridIndex = int(grid - items.begin());
    std::vector<std::string> cells;
    for (const AccessibleItem& item : items)
        if (item.role == AccessibleRole::Cell && item.parent == gridIndex)
            cells.push_back(item.name);
    ASSERT_EQ(cells.size(), 81u);
    EXPECT_EQ(cells[0].rfind("Row 1, column 1, ", 0), 0u) << cells[0];
    EXPECT_EQ(cells[80].rfind("Row 9, column 9, ", 0), 0u) << cells[80];
    EXPECT_EQ(namesOf(items, AccessibleRole::Timer), std::vector<std::string>{"00:01"});
    const std::vector<std::string> buttons = namesOf(items, AccessibleRole::Button);
    for (const char* key : {"1", "5", "9", "Erase", "Undo", "Redo", "Back"})
        EXPECT_TRUE(has(buttons, key)) << key;
    EXPECT_EQ(namesOf(items, AccessibleRole::Switch), std::vector<std::string>{"Memo mode"});
    EXPECT_TRUE(has(buttons, "Check sheet 3"));
    game.run("tap @button_check3");
    EXPECT_TRUE(has(namesOf(reachable(), AccessibleRole::Button), "Check sheet 3, checked"));
    game.run("tap @button_check3");
    EXPECT_TRUE(has(namesOf(reachable(), AccessibleRole::Button), "Check sheet 3, crossed out"));

    // A blank mass named as it changes: a number, then (erased) memo digits.
    const auto blank =
        std::find_if(cells.begin(), cells.end(), [](const std::string& name) { return name.ends_with(", blank"); });
    ASSERT_NE(blank, cells.end());
    const int mass = int(blank - cells.begin());
    const std::string place = blank->substr(0, blank->size() - std::string(", blank").size());
    EXPECT_EQ(namesOn(items), std::vector<std::string>{});
    game.runScript(tapMass(mass) + "tap @Button_4\n");
    EXPECT_EQ(namesOn(reachable()), std::vector<std::string>{place + ", 4"});
    game.runScript("tap @Button_erase\nkey m\ntap @Button_2\ntap @Button_7\n");
    EXPECT_EQ(namesOn(reachable()), (std::vector<std::string>{place + ", memo 2 7", "Memo mode"}));
}

TEST_F(AccessibleItems, ADialogIsAllThatCanBeReachedWhileItShows)
{
    openFirstBeginnerPuzzle();
    game.runScript("key back\nwait 1\n");
    const std::vector<AccessibleItem> items = reachable();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0].role, AccessibleRole::Dialog);
    EXPECT_EQ(items[0].name, "Go back to the puzzle list? Your progress will be saved.");
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_EQ(items[i].parent, 0) << items[i].name;
    EXPECT_EQ(namesOf(items, AccessibleRole::Button), (std::vector<std::string>{"Cancel", "Go Back"}));
}

}  // namespace
