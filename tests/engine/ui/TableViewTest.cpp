/*
 * Exercises a scrolling table: which rows it asks for, where they stand, how cells are reused, and
 * how taps, drags, flicks and animated offsets behave. One object serves as both data source and
 * delegate and logs each request and event. Tests build the table, clear the logs, act by touch or
 * by setting the offset, and compare the logs with expected rows. Offsets run from the view height
 * minus the content height, where row 0 is at the top, up to 0, where the last row meets the
 * bottom. Movement goes on over frames, so tests settle the table before reading its final place.
 */
#include "UiTest.h"

#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

#include <string>
#include <vector>

using engine::TableView;
using engine::TableViewCell;
using engine::Vec2;

namespace {

// A cell that counts how many cells are alive.
class CountedCell : public TableViewCell {
public:
    static CountedCell* create() { return engine::createAutoreleased<CountedCell>(); }
    // Constructor and destructor keep the count in step, so it covers cells the table holds as
    // well as cells nobody uses any more.
    CountedCell() { ++alive; }
    ~CountedCell() override { --alive; }
    // Shared by all tests in the program, so a cell leaked by one test would also upset the count
    // in the next.
    static inline int alive = 0;
};

// Rows of 40 points, as the game's lists have them; records what the table asks and tells.
class Rows : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    // Read afresh on each call. A test changes `count` and then has to call reloadData() for a
    // table that already exists.
    int numberOfCellsInTableView(TableView*) override { return count; }
    engine::Size tableCellSizeForIndex(TableView* table, int) override
    {
        return engine::Size(table->getViewSize().width, 40);
    }
    TableViewCell* tableCellAtIndex(TableView* table, int index) override
    {
        // Logged before the cell is made or reused, so the list gives the order of the requests
        // whatever happens next.
        asked.push_back(index);
        // Without reuse the table's spare cells are never taken back, which lets a test see
        // whether they pile up.
        TableViewCell* cell = reuse ? table->dequeueCell() : nullptr;
        if (!cell) {
            cell = CountedCell::create();
            ++made;
        }
        // A reused cell still has its button from the row before, so one is added only if none is
        // found by name.
        if (withButtons && !cell->getChildByName("reset"))
            addButton(cell);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { log("touched", cell); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { log("highlight", cell); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { log("unhighlight", cell); }
    void scrollViewDidScroll(engine::ScrollView*) override { ++scrolls; }

    void log(const char* what, TableViewCell* cell)
    {
        // The parentheses build the string first; `what + " "` would try to add two pointers.
        events.push_back(what + (" " + std::to_string(cell->getIndex())));
    }

    // A reset button at (290, 20) of the row, 54 x 28, as the question list has it in edit mode.
    void addButton(TableViewCell* cell)
    {
        auto* button = engine::Button::create("key.png");
        button->setName("reset");
        button->setContentSize(engine::Size(54, 28));
        button->setPosition(290, 20);
        button->setTouchHandler([this](engine::Widget*, engine::TouchPhase phase) { buttonPhases.push_back(phase); });
        cell->addChild(button);
    }

    // 14 rows of 40 make 560 points, more than the 404 of the view, so the default list can
    // scroll.
    int count = 14;
    bool reuse = false;
    bool withButtons = false;
    std::vector<int> asked;
    int made = 0;
    std::vector<std::string> events;
    std::vector<engine::TouchPhase> buttonPhases;
    int scrolls = 0;
};

// Both ends are included: range(0, 10) has eleven entries.
std::vector<int> range(int first, int last)
{
    std::vector<int> indices;
    for (int i = first; i <= last; ++i)
        indices.push_back(i);
    return indices;
}

class TableViewTest : public UiTest {
protected:
    void TearDown() override
    {
        // The base's tear-down has to come first, because the count is expected to be zero only
        // once the scene and its table are gone.
        UiTest::TearDown();
        EXPECT_EQ(CountedCell::alive, 0) << "no cell outlives the table";
    }

    // The lists' table: 320 x 404 at (0, 100), rows from the top; world y 100..504.
    TableView* makeTable()
    {
        // `rows` is handed over twice, as data source here and as delegate below. It is a member
        // of the fixture so that it outlives this function.
        table = TableView::create(&rows, engine::Size(320, 404));
        table->setFillOrder(TableView::FillOrder::TopDown);
        table->setDelegate(&rows);
        table->setPosition(0, 100);
        scene()->addChild(table, 1);
        frames(1);
        return table;
    }

    // Works only for a row in sight, as cellAtIndex() gives null for the others.
    float rowTop(int index) { return table->cellAtIndex(index)->getWorldBoundingBox().getMaxY(); }

    // Presses, moves in equal steps and lifts at `to`. The last step lands exactly on `to`, since
    // i equals `steps` there. With `from` equal to `to` it is a tap with a few motionless moves in
    // between.
    void drag(Vec2 from, Vec2 to, int steps)
    {
        down(from.x, from.y);
        for (int i = 1; i <= steps; ++i)
            move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        up(to.x, to.y);
    }

    // Frames until the list rests; how many it took (at most `limit`).
    int settle(int limit = 300)
    {
        int count = 0;
        // The limit keeps a list that never rests from hanging the test; the check that follows
        // then fails instead.
        while (table->isScrolling() && count < limit) {
            frames(1);
            ++count;
        }
        return count;
    }

    Rows rows;
    // Set by makeTable(); the helpers above use it without a check, so that call must come first.
    TableView* table = nullptr;
};

}  // namespace

TEST_F(TableViewTest, FillsFromTheTopAndAsksOnlyForRowsInSight)
{
    makeTable();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 404 - 560)) << "row 0 at the top";
    EXPECT_EQ(table->minContainerOffset(), Vec2(0, -156));
    EXPECT_EQ(table->maxContainerOffset(), Vec2(0, 0));
    EXPECT_EQ(table->getContainerSize(), engine::Size(320, 560));
    // 404 / 40 is 10.1: rows 0 to 9 fit completely and row 10 shows its top 4 points.
    EXPECT_EQ(rows.asked, range(0, 10)) << "row 10 is partly in sight";
    EXPECT_FLOAT_EQ(rowTop(0), 504);
    EXPECT_FLOAT_EQ(rowTop(3), 504 - 3 * 40);

    rows.asked.clear();
    table->setContentOffset(Vec2(0, 0));
    // At offset 0 the view shows heights 0..404 of the content. Row 3 spans 400..440 and keeps 4
    // points in sight, so rows 3 to 10 need no new request, while row 2 at 440..480 is gone.
    EXPECT_EQ(rows.asked, range(11, 13)) << "only the rows coming into sight";
    EXPECT_EQ(table->cellAtIndex(2), nullptr) << "row 2 went out of sight";
    EXPECT_FLOAT_EQ(table->cellAtIndex(13)->getWorldBoundingBox().getMinY(), 100) << "the end at the bottom";
    EXPECT_GT(rows.scrolls, 0);
}

TEST_F(TableViewTest, AShortListStandsAtTheTop)
{
    rows.count = 8;
    makeTable();
    // 8 rows are 320 points, 84 less than the view, so the offset is positive and lifts the list
    // to the top edge.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 404 - 320));
    // With both limits equal there is nowhere to scroll to. The list can still be pulled, so the
    // drag below must end where it began.
    EXPECT_EQ(table->minContainerOffset(), table->maxContainerOffset());
    EXPECT_FLOAT_EQ(rowTop(0), 504);
    EXPECT_EQ(rows.asked, range(0, 7));

    drag(Vec2(100, 300), Vec2(100, 350), 5);
    settle();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 84)) << "springs back to the top";
}

TEST_F(TableViewTest, FilledFromTheBottomRowZeroStandsAtTheBottom)
{
    // One long and one short list: filled from the bottom, both start at offset 0, with no
    // 84-point gap below the short one.
    for (int count : {14, 8}) {
        rows.count = count;
        rows.asked.clear();
        makeTable();
        table->setFillOrder(TableView::FillOrder::BottomUp);
        EXPECT_EQ(table->getContentOffset(), Vec2(0, 0)) << count;
        EXPECT_FLOAT_EQ(table->cellAtIndex(0)->getWorldBoundingBox().getMinY(), 100) << count;
        // 150 is 50 points above the table's lower edge, and 50 / 40 falls in row 1, counted
        // upwards from the bottom.
        EXPECT_EQ(table->indexAtWorldPoint(Vec2(10, 150)), 1) << count;
        // Takes the old table away before the next round adds another at the same place.
        table->removeFromParent();
    }
}

TEST_F(TableViewTest, ReusesCellsHandedBackAndKeepsNoPileOfUnusedOnes)
{
    rows.count = 120;
    rows.reuse = true;
    makeTable();
    // 120 rows are 4800 points, so the top is at 404 - 4800 = -4396, the value this expression
    // gives. Steps of 10 are shorter than a row, so no row is jumped over and each is asked for
    // once.
    for (float y = -156 - 40 * 106; y <= 0; y += 10)
        table->setContentOffset(Vec2(0, y));
    EXPECT_EQ(rows.asked, range(0, 119)) << "every row once, in order";
    // A 404-point view can touch at most 12 rows: ten whole ones and a strip of one at either end.
    // More cells than that would mean some were not handed back.
    EXPECT_LE(rows.made, 12) << "cells of rows gone by come back";

    // The game's lists make a new cell every time: the table must not hoard the old ones.
    rows.reuse = false;
    // Jumps back to the top and goes through the list again, this time with a new cell for each
    // request.
    for (float y = -156 - 40 * 106; y <= 0; y += 10)
        table->setContentOffset(Vec2(0, y));
    frames(1);
    // Allows as many spare cells as cells in sight; hoarding would leave well over a hundred.
    EXPECT_LE(CountedCell::alive, 2 * 12);
}

TEST_F(TableViewTest, UpdatesAndReloadsOnlyWhatIsInSight)
{
    rows.count = 120;
    makeTable();
    rows.asked.clear();
    table->updateCellAtIndex(4);
    table->updateCellAtIndex(60);
    // Row 60 is out of sight, so updating it asks for nothing; it will be asked for when it
    // scrolls in.
    EXPECT_EQ(rows.asked, std::vector<int>{4});

    // The list stands at its far end when it shrinks to 5 rows, or 200 points. The old offset of 0
    // would leave them at the bottom, so the reload has to move it to 404 - 200 = 204.
    table->setContentOffset(Vec2(0, 0));
    rows.count = 5;
    rows.asked.clear();
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 404 - 200)) << "the shrunk list comes to its top";
    EXPECT_EQ(rows.asked, range(0, 4));
    EXPECT_FLOAT_EQ(rowTop(0), 504);
}

TEST_F(TableViewTest, ATapTouchesARowAndADragNever)
{
    makeTable();
    struct Case {
        const char* name;
        Vec2 from, to;
        std::vector<std::string> events;
    };
    // Row 2 spans 384..424 in world height, so y = 404 is its middle. The wobble moves about 4.5
    // points and still touches the row; 30 points or more make a drag, which takes the highlight
    // back without a touch. The touch comes after the unhighlight.
    const std::vector<Case> cases = {
        {"tap on row 2", {100, 404}, {100, 404}, {"highlight 2", "unhighlight 2", "touched 2"}},
        {"a wobble is still a tap", {100, 404}, {104, 402}, {"highlight 2", "unhighlight 2", "touched 2"}},
        {"drag", {100, 404}, {100, 374}, {"highlight 2", "unhighlight 2"}},
        {"sideways drag", {100, 404}, {160, 404}, {"highlight 2", "unhighlight 2"}},
        {"below the list", {100, 60}, {100, 60}, {}},
    };
    for (const Case& c : cases) {
        // Puts the list back at its top, as the drag case may have moved it and y = 404 would then
        // hit another row.
        table->setContentOffset(Vec2(0, -156));
        rows.events.clear();
        drag(c.from, c.to, 3);
        settle();
        EXPECT_EQ(rows.events, c.events) << c.name;
    }
}

TEST_F(TableViewTest, ATouchThatCatchesAGlidingListOnlyStopsIt)
{
    rows.count = 120;
    makeTable();
    drag(Vec2(100, 200), Vec2(100, 400), 5);
    // Fatal, because without a gliding list the touch below would be an ordinary tap and prove
    // nothing.
    ASSERT_TRUE(table->isScrolling());
    rows.events.clear();
    down(100, 300);
    EXPECT_FALSE(table->isScrolling());
    float stopped = table->getContentOffset().y;
    up(100, 300);
    frames(10);
    EXPECT_TRUE(rows.events.empty());
    // Exact equality: ten frames after the release nothing may have moved, so the earlier glide is
    // not taken up again.
    EXPECT_EQ(table->getContentOffset().y, stopped);
}

TEST_F(TableViewTest, RubberBandGivesLessThanTheFingerAndSpringsBackToTheEnd)
{
    makeTable();
    struct End {
        const char* name;
        float offset;
        float push;  // finger distance past the end
    };
    // The signs follow the finger: at the top end the list is pulled down, so the push is
    // negative, and at the bottom end it is pulled up.
    for (const End& end : {End{"top", -156, -100}, End{"bottom", 0, 100}}) {
        table->setContentOffset(Vec2(0, end.offset));
        down(100, 300);
        // Two moves, so that the second one acts on a list already dragged past its end.
        move(100, 300 + end.push / 2);
        move(100, 300 + end.push);
        float stretched = table->getContentOffset().y - end.offset;
        EXPECT_GT(std::abs(stretched), 10) << end.name;
        // The finger travels 100 points, but the part up to the drag threshold does not count as
        // scrolling. The stretch must be less than the rest, or there would be no resistance.
        EXPECT_LT(std::abs(stretched), std::abs(end.push) - engine::ScrollView::kDragThreshold) << end.name;
        frames(3);  // the finger rests, then lifts
        up(100, 300 + end.push);
        int took = settle();
        EXPECT_EQ(table->getContentOffset().y, end.offset) << end.name;
        // 30 frames of 1/30 s make the second named in the message.
        EXPECT_LT(took, 30) << end.name << ": back within a second";
    }
}

TEST_F(TableViewTest, AFlickGlidesOnSlowingDownAndComesToRest)
{
    rows.count = 120;
    makeTable();
    struct Flick {
        const char* name;
        float perFrame;  // finger points a frame (frames of 1/30 s)
        bool reachesTheEnd;
    };
    // Over five moves the soft flick drags 40 points and the hard one 300. With 1000 points to go,
    // the soft one has to stop on the way and the hard one has to run into the end.
    for (const Flick& flick : {Flick{"soft", 8, false}, Flick{"hard", 60, true}}) {
        table->setContentOffset(Vec2(0, -1000));  // 1000 points before the end
        float start = table->getContentOffset().y;
        drag(Vec2(100, 150), Vec2(100, 150 + 5 * flick.perFrame), 5);
        float released = table->getContentOffset().y;
        EXPECT_GE(released - start, 5 * flick.perFrame) << flick.name << ": followed the finger";

        std::vector<float> steps;
        float last = released;
        // Records how far the list moves in each frame. The cap of 600 frames is 20 seconds, and
        // reaching it counts as a failure to come to rest.
        while (table->isScrolling() && steps.size() < 600) {
            frames(1);
            steps.push_back(table->getContentOffset().y - last);
            last = table->getContentOffset().y;
        }
        ASSERT_LT(steps.size(), 600u) << flick.name << ": comes to rest";
        // The glide has to be more than twice the finger's path: over 80 points for the soft
        // flick, over 600 for the hard one.
        EXPECT_GT(last - released, 2 * 5 * flick.perFrame) << flick.name << ": glides on after the finger lifted";
        if (flick.reachesTheEnd) {
            EXPECT_EQ(last, 0) << flick.name;
        } else {
            EXPECT_LT(last, 0) << flick.name;
            // Only the soft flick is checked for slowing down, as the hard one is stopped by the
            // end. Each step may be at most as long as the one before, with 1e-3 left for float
            // rounding.
            for (size_t i = 1; i < steps.size(); ++i)
                EXPECT_LE(steps[i], steps[i - 1] + 1e-3) << flick.name << ": slows down, frame " << i;
        }
        int scrolls = rows.scrolls;
        frames(10);
        EXPECT_EQ(rows.scrolls, scrolls) << flick.name << ": at rest, no more scroll events";
    }
}

TEST_F(TableViewTest, AButtonInARowTakesTapsButADragMovesTheList)
{
    rows.withButtons = true;
    makeTable();
    // Row 1 begins 40 points below the top at 504, and its button sits at half the row's height,
    // giving y = 444.
    Vec2 resetOfRow1(290, 504 - 40 - 20);
    tap(resetOfRow1.x, resetOfRow1.y);
    EXPECT_EQ(rows.buttonPhases,
              (std::vector<engine::TouchPhase>{engine::TouchPhase::Began, engine::TouchPhase::Ended}));
    EXPECT_TRUE(rows.events.empty()) << "the row is neither highlighted nor touched";

    rows.buttonPhases.clear();
    drag(resetOfRow1, resetOfRow1 + Vec2(0, 60), 4);
    settle();
    // The button heard the press first; once the finger's movement turns into a scroll, it must be
    // told Cancelled and not Ended, or the drag would count as a press.
    EXPECT_EQ(rows.buttonPhases.back(), engine::TouchPhase::Cancelled);
    EXPECT_GT(table->getContentOffset().y, -156) << "the list moved";

    // A button scrolled out of sight cannot be pressed through the clipping.
    rows.buttonPhases.clear();
    table->setContentOffset(Vec2(0, 0));
    tap(290, 80);
    EXPECT_TRUE(rows.buttonPhases.empty());
}

TEST_F(TableViewTest, AnAnimatedOffsetGlidesThereAndLandsExactly)
{
    makeTable();
    int scrolls = rows.scrolls;
    // -37.5 has an exact float value, so the landing can be compared without a tolerance.
    table->setContentOffset(Vec2(0, -37.5f), true);
    EXPECT_EQ(table->getContentOffset().y, -156) << "not at once";
    // Two frames in, the offset has to lie strictly between start and goal, which rules out both a
    // jump and a late start.
    frames(2);
    EXPECT_GT(table->getContentOffset().y, -156);
    EXPECT_LT(table->getContentOffset().y, -37.5f);
    settle();
    EXPECT_EQ(table->getContentOffset().y, -37.5f);
    // Asks for more than two scroll events, so a move made in one or two jumps would fail.
    EXPECT_GT(rows.scrolls, scrolls + 2) << "every step is a scroll";
}
