// The list widget headless: reuse, fill order, animated removal, fling, rubber band, lock, indicator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ScrollFixture.h"
#include "core/ui/ScrollViewExt.h"
#include "core/ui/TableDragEdgeDelegate.h"
#include "core/ui/TableSwipeDelegate.h"
#include "engine/widgets/Scale9Sprite.h"

using namespace engine;
using scrolltest::ScrollFixture;

namespace {

// The indices keep the order of the used list. Comparing them with range() therefore checks that
// the list is sorted and has no gaps, not just which rows are shown.
std::vector<unsigned int> shownIndices(TableViewExt* t) {
    std::vector<unsigned int> out;
    for (TableViewCell* c : t->getCellsUsed()) out.push_back(c->getIdx());
    return out;
}

std::vector<unsigned int> range(unsigned int from, unsigned int to) {
    std::vector<unsigned int> out;
    for (unsigned int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

// Where a shown cell's top edge sits in the table's own space.
float cellTop(TableViewExt* t, unsigned int idx) {
    // A row that is not shown gives NAN, which equals nothing, so the caller's check fails instead
    // of reading a null cell. The 50 is the row height, as a cell's position is its bottom edge.
    TableViewCell* c = t->cellAtIndex(idx);
    return c ? c->getPositionY() + t->getContainer()->getPositionY() + 50.f : NAN;
}

struct Swipes : TableSwipeDelegate {
    void tableViewSwipeLeftActivated(TableViewExt*, TableViewCell* c) override { events.push_back("left " + std::to_string(c->getIdx())); }
    void tableViewSwipeRightActivated(TableViewExt*, TableViewCell* c) override { events.push_back("right " + std::to_string(c->getIdx())); }
    void tableViewSwipeDismissed(TableViewExt*, TableViewCell* c) override { events.push_back("dismiss " + std::to_string(c->getIdx())); }
    std::vector<std::string> events;
};

}  // namespace

class TableViewExtTest : public ScrollFixture {};

TEST_F(TableViewExtTest, FillsTopDownAndReusesCellsSoOnlyTheVisibleRowsLive) {
    TableViewExt* t = makeTable();
    EXPECT_EQ(shownIndices(t), range(0, 5));
    EXPECT_FLOAT_EQ(cellTop(t, 0), 300.f);     // row 0 at the top of the view
    EXPECT_FLOAT_EQ(cellTop(t, 5), 50.f);

    // Through 700 rows in uneven steps: never more than seven cells, always a run of indices.
    float y = t->getContentOffset().y;
    // A step of 37 shares no factor with the row height of 50, so the stops fall on many
    // alignments. Six rows fill the 300-point view when aligned; otherwise both end rows are cut
    // and a seventh is needed.
    for (int step = 0; step < 1000; ++step) {
        y += 37.f;
        t->setContentOffset(Point(0.f, y));
        std::vector<unsigned int> shown = shownIndices(t);
        ASSERT_FALSE(shown.empty());
        ASSERT_LE(shown.size(), 7u);
        ASSERT_EQ(shown, range(shown.front(), shown.back()));
    }
    EXPECT_LE(rows.created, 8);
    EXPECT_EQ(t->getContainer()->getChildrenCount(), t->getCellsUsed().size());

    // Kept attached when asked: going back leaves the rows passed over in the container.
    t->setRemoveOutOfSightCells(false);
    // The jump back is 1000 points, 20 rows, so none of the rows shown before it is still in view.
    // The child count can only grow if the cells that left stay attached.
    size_t before = t->getContainer()->getChildrenCount();
    t->setContentOffset(Point(0.f, y - 1000.f));
    EXPECT_GT(t->getContainer()->getChildrenCount(), before);
}

TEST_F(TableViewExtTest, AnimatedRemovalSlidesTheRowsUpAndRecyclesTheCellOnceBackInTheFreeList) {
    TableViewExt* t = makeTable();
    TableViewCell* removed = t->cellAtIndex(2);
    TableViewCell* next = t->cellAtIndex(3);
    size_t freeBefore = t->getFreeCellCount();

    // The data source already reports the new row count when the table is told of the edit; the
    // other edits in these tests keep the same order.
    rows.count = 999;
    ASSERT_TRUE(t->removeCellAtIndex(2, true, false));
    EXPECT_EQ(t->getEditingCell(), removed);
    EXPECT_EQ(t->cellAtIndex(2), next);                         // the next row took the index
    // Row y falls as the index rises, so 50 below slot 2 means that the cell still stands in slot
    // 3. Its index changes at once, its position over the next frames.
    EXPECT_FLOAT_EQ(next->getPositionY() + 50.f, t->offsetFromIndex(2).y);   // starts a row lower, slides up
    EXPECT_EQ(shownIndices(t), range(0, 5));                    // the slot at the bottom is filled
    EXPECT_EQ(rows.recycled, 0);
    // Edits and touches wait for the animation.
    rows.count = 1000;
    // The count is first set to 1000, as a real insertion would need, so the refusal is due to the
    // running edit and not to a count that does not match.
    EXPECT_FALSE(t->insertCellAtIndex(1, true, false));
    rows.count = 999;
    down(200.f, 200.f);
    EXPECT_FALSE(t->isDragging());
    up(200.f, 200.f);

    frames(8);
    TableCellExt* clipped = dynamic_cast<TableCellExt*>(removed);
    ASSERT_NE(clipped, nullptr);
    EXPECT_GT(clipped->getScissorHeight(), 0.f);
    EXPECT_LT(clipped->getScissorHeight(), 50.f);

    frames(10);
    EXPECT_EQ(t->getEditingCell(), nullptr);
    EXPECT_EQ(rows.recycled, 1);
    EXPECT_EQ(rows.recycledInContainer, 1);
    EXPECT_EQ(t->getFreeCellCount(), freeBefore + 1);
    EXPECT_EQ(removed->getParent(), nullptr);
    // A negative height stands for no clipping, while 0 would draw nothing, so a finished edit
    // must not leave the height at 0.
    EXPECT_LT(clipped->getScissorHeight(), 0.f);                // drawn whole again when reused
    // The free list holds it: dequeued, it is a live cell again (asan checks the use).
    PoolManager::drain();
    // Draining the pool drops autoreleased references, so the cell now lives on the one the free
    // list holds. Writing the tag below touches its memory, which asan would report if that
    // reference were missing.
    EXPECT_EQ(t->dequeueCell(), removed);
    removed->setTag(7);
    EXPECT_EQ(removed->getIdx(), kTableCellInvalidIndex);
    for (TableViewCell* c : t->getCellsUsed())
        EXPECT_FLOAT_EQ(c->getPositionY(), t->offsetFromIndex(c->getIdx()).y);
}

TEST_F(TableViewExtTest, ForcedEditFinishesTheRunningOneAndAnOffScreenRemovalRenumbersTheRows) {
    TableViewExt* t = makeTable();
    TableViewCell* first = t->cellAtIndex(1);
    rows.count = 999;
    ASSERT_TRUE(t->removeCellAtIndex(1, true, false));
    // Two rows are gone by now, hence 998. Index 1 comes up again because the first removal moved
    // the next row into it. The forced flag ends the first edit inside the call, so recycled is 1
    // before any frame runs.
    rows.count = 998;
    ASSERT_TRUE(t->removeCellAtIndex(1, true, true));
    EXPECT_NE(t->getEditingCell(), first);
    EXPECT_EQ(rows.recycled, 1);                                // the first one is done already
    frames(20);
    EXPECT_EQ(t->getEditingCell(), nullptr);
    EXPECT_EQ(rows.recycled, 2);

    // A removal above the shown rows: they move up one index and stay a run.
    t->setContentOffset(Point(0.f, t->getContentOffset().y + 500.f));    // rows 10..15
    // Index 3 lies above the shown rows, so no shown cell is taken out, but the shown ones must
    // still be renumbered: the cell at 12 becomes 11.
    TableViewCell* at12 = t->cellAtIndex(12);
    rows.count = 997;
    ASSERT_TRUE(t->removeCellAtIndex(3, false, false));
    EXPECT_EQ(at12->getIdx(), 11u);
    std::vector<unsigned int> shown = shownIndices(t);
    EXPECT_EQ(shown, range(shown.front(), shown.back()));
}

TEST_F(TableViewExtTest, AFlingDeceleratesFrameByFrameToRest) {
    TableViewExt* t = makeTable();
    float start = t->getContentOffset().y;
    down(200.f, 150.f);
    // Five moves of 20 scroll 80 points, not 100. The finger lifts where the last move ended, so
    // the fling starts with that move's step of 20 points per frame.
    for (int i = 1; i <= 5; ++i) move(200.f, 150.f + 20.f * i);    // the first move only starts the drag
    EXPECT_FLOAT_EQ(t->getContentOffset().y, start + 80.f);
    up(200.f, 250.f);
    int n = 0;
    float last = t->getContentOffset().y;
    while (n < 600) {
        frames(1);
        ++n;
        if (!t->isScrolling()) break;
        float now = t->getContentOffset().y;
        ASSERT_GT(now, last);                                    // keeps going the way of the fling
        last = now;
    }
    // 20 points per frame times 0.95 per frame, down to 1.
    EXPECT_EQ(n, 59);
    float rest = t->getContentOffset().y;
    // The same sum as the fling makes: move, then damp, then test for the end. 20 * 0.95^58 is
    // about 1.02 and 20 * 0.95^59 about 0.97, so 59 steps are taken, about 380.6 points in all.
    float expected = 0.f;
    for (float v = 20.f;;) {
        expected += v;
        v *= 0.95f;
        if (v <= 1.f) break;
    }
    EXPECT_NEAR(rest - (start + 80.f), expected, 0.05f);
    frames(40);
    EXPECT_FLOAT_EQ(t->getContentOffset().y, rest);
}

TEST_F(TableViewExtTest, AFlingPastTheTopBouncesAndComesBackToTheEdge) {
    TableViewExt* t = makeTable();
    t->setContentOffset(Point(0.f, t->getContentOffset().y + 200.f));
    float top = t->minContainerOffset().y;
    down(200.f, 300.f);
    // The content starts 200 points away from its top edge. Six moves of -40, less the one that
    // starts the drag, bring it back by exactly 200, so whatever goes past the edge comes from the
    // fling.
    for (int i = 1; i <= 6; ++i) move(200.f, 300.f - 40.f * i);
    up(200.f, 60.f);
    int n = 0;
    bool bounced = false;
    // n == 0 gives the loop at least one frame. After that the motion is over only when the table
    // has stopped scrolling and neither it nor its container runs an action. The 600 stops a loop
    // that would not end.
    while (n < 600 && (n == 0 || t->isScrolling() || t->getNumberOfRunningActions() > 0 ||
                       t->getContainer()->getNumberOfRunningActions() > 0)) {
        frames(1);
        ++n;
        bounced = bounced || t->isBouncing();
        ASSERT_GE(t->getContentOffset().y, top - 60.f - 0.01f);  // never past the fling limit
    }
    EXPECT_TRUE(bounced);
    EXPECT_LT(n, 120);
    EXPECT_FLOAT_EQ(t->getContentOffset().y, top);
}

TEST_F(TableViewExtTest, RubberBandOnShortContentIsMeasuredAgainstTheContentAndNeverMovesAgainstTheFinger) {
    struct Case {
        unsigned int count;
        float step;     // finger travel per move
        float third;    // the content's move on the third finger move; NAN: not checked
    };
    // Steps of 200 are longer than the content is high, and with no rows there is no height to
    // divide by, so the damping must stay finite and must not turn negative. The last case works
    // out as 30 * 0.95 * 0.5 = 14.25.
    const Case cases[] = {
        {3, -200.f, NAN}, {3, 200.f, NAN}, {0, 200.f, NAN}, {0, -200.f, NAN},
        // 150 high in a 300 view: the second move leaves the resting place by 7.5 (a quarter of 30),
        // the third is damped by 7.5 against the content's 150.
        {3, 30.f, 30.f * (1.f - 7.5f / 150.f) * 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " rows, step " << c.step);
        rows.count = c.count;
        TableViewExt* t = makeTable();
        down(200.f, 200.f);
        float y = 200.f;
        for (int i = 0; i < 8; ++i) {
            float before = t->getContentOffset().y;
            y += c.step;
            move(200.f, y);
            float moved = t->getContentOffset().y - before;
            ASSERT_TRUE(std::isfinite(moved));
            ASSERT_GE(moved * c.step, 0.f);
            ASSERT_LE(std::fabs(moved), std::fabs(c.step) * 0.5f + 0.001f);
            if (i == 2 && !std::isnan(c.third)) {
                EXPECT_NEAR(moved, c.third, 0.01f);
            }
        }
        up(200.f, y);
        frames(60);
        t->removeFromParent();
    }
}

TEST_F(TableViewExtTest, TheDragDirectionLocksOnlyPastTheTouchTolerance) {
    struct Case {
        float dx, dy;
        bool locked, horizontal, keepsCell;
    };
    // (8, 8) is 11.3 long yet does not lock, while (0, 11) does, so the tolerance is held against
    // each axis and not against the length of the drag.
    const Case cases[] = {
        {9.f, 0.f, false, false, true},     // under the tolerance
        {8.f, 8.f, false, false, true},
        {0.f, 11.f, true, false, false},    // vertical: the cell is forgotten
        {0.f, -11.f, true, false, false},
        {11.f, 3.f, true, true, true},      // horizontal: the cell is kept for a swipe
    };
    TableViewExt* t = makeTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        t->setContentOffset(Point(0.f, t->minContainerOffset().y));
        rows.events.clear();
        down(150.f, 375.f);     // row 0
        frames(10);             // past the highlight delay
        ASSERT_EQ(rows.events, std::vector<std::string>({"hi 0"}));
        // The way is split in two since the first move only starts the drag. Half of 11 is 5.5, so
        // a lock shows that travel is counted from the touch down and not per move.
        move(150.f + c.dx / 2.f, 375.f + c.dy / 2.f);
        move(150.f + c.dx, 375.f + c.dy);
        EXPECT_EQ(t->isDirectionLocked(), c.locked);
        if (c.locked) {
            EXPECT_EQ(t->isLockedHorizontally(), c.horizontal);
        }
        EXPECT_EQ(t->getTouchedCell() != nullptr, c.keepsCell);
        EXPECT_EQ(rows.events.size() > 1, c.locked);           // a lock unhighlights
        up(150.f + c.dx, 375.f + c.dy);
        frames(90);
        EXPECT_FALSE(t->isDirectionLocked());
    }
}

TEST_F(TableViewExtTest, AQuickTapTouchesTheCellAndASwipeFiresOnceThenIsDismissed) {
    TableViewExt* t = makeTable();
    down(150.f, 325.f);     // row 1
    // The finger lifts before the highlight delay is over, so highlight and touch both come at the
    // release, in that order. The unhighlight waits for the next frame.
    up(150.f, 325.f);
    EXPECT_EQ(rows.events, std::vector<std::string>({"hi 1", "touch 1"}));
    frames(1);
    EXPECT_EQ(rows.events.back(), "lo 1");

    Swipes swipes;
    t->setSwipeActionDelegate(&swipes);
    down(250.f, 325.f);
    float x = 250.f;
    for (int i = 0; i < 6; ++i) move(x -= 20.f, 325.f);
    EXPECT_EQ(swipes.events, std::vector<std::string>({"left 1"}));
    EXPECT_FLOAT_EQ(t->getContentOffset().x, 0.f);
    up(x, 325.f);
    down(150.f, 325.f, 2);
    EXPECT_FALSE(t->isDragging());
    EXPECT_EQ(swipes.events.back(), "dismiss 1");
    up(150.f, 325.f, 2);
    // swipes is a local of this test while the table stays in the scene, so the pointer is cleared
    // before swipes goes away.
    t->setSwipeActionDelegate(nullptr);
}

TEST_F(TableViewExtTest, TheIndicatorStaysHiddenWhileTheContentFitsTheView) {
    rows.count = 3;
    TableViewExt* t = makeTable();
    for (float dy : {-40.f, 120.f, 0.f}) {
        t->setContentOffset(Point(0.f, t->minContainerOffset().y + dy));
        EXPECT_FALSE(t->getVerticalIndicator()->isVisible());
    }
    // Tall content shows it; shrinking the content below the view hides it again.
    rows.count = 100;
    t->reloadData();
    t->setContentOffset(t->getContentOffset() + Point(0.f, 10.f));
    EXPECT_TRUE(t->getVerticalIndicator()->isVisible());
    t->setContentOffset(t->getContentOffset() + Point(0.f, 10.f));
    EXPECT_LE(t->getVerticalIndicator()->getContentSize().height, 300.f);
    rows.count = 2;
    t->reloadData();
    t->setContentOffset(t->getContentOffset() + Point(0.f, 10.f));
    EXPECT_FALSE(t->getVerticalIndicator()->isVisible());
    EXPECT_TRUE(std::isfinite(t->getVerticalIndicator()->getPositionY()));
}

TEST_F(TableViewExtTest, NoTouchIsTakenWhileAnAncestorIsHidden) {
    Node* holder = Node::create();
    m_pScene->addChild(holder);
    TableViewExt* t = TableViewExt::create(&rows, Size(200.f, 300.f));
    t->setPosition(Point(100.f, 100.f));
    ScrollViewExt* s = ScrollViewExt::create(Size(200.f, 300.f));
    s->setContentSize(Size(200.f, 1000.f));
    s->setPosition(Point(350.f, 100.f));
    holder->addChild(t);
    holder->addChild(s);
    frames(1);
    // Only the parent's flag is cleared; the two views keep their own. The touch check must
    // therefore look up the parent chain.
    holder->setVisible(false);
    down(200.f, 200.f, 1);
    down(400.f, 200.f, 2);
    EXPECT_FALSE(t->isDragging());
    EXPECT_FALSE(s->isDragging());
    up(200.f, 200.f, 1);
    up(400.f, 200.f, 2);
    // The same touches now start both drags, which shows that the points lay inside the views and
    // that only the hidden parent held them back.
    holder->setVisible(true);
    down(200.f, 200.f, 1);
    down(400.f, 200.f, 2);
    EXPECT_TRUE(t->isDragging());
    EXPECT_TRUE(s->isDragging());
    up(200.f, 200.f, 1);
    up(400.f, 200.f, 2);
}

namespace {

struct Pulls : TableDragEdgeDelegate {
    void tableViewDragTopActivated(TableViewExt*) override { events.push_back("top"); }
    void tableViewDragBottomActivated(TableViewExt*) override { events.push_back("bottom"); }
    std::vector<std::string> events;
};

}  // namespace

TEST_F(TableViewExtTest, AReleaseFarPastAnEdgeFiresItsPullActionAndTheBottomOneOnlyForTallContent) {
    struct Case {
        unsigned int count;
        bool fromBottom;
        float step;     // finger travel per move, eight moves
        std::vector<std::string> events;
    };
    // Seven of the eight moves scroll. At -20 that is at most 140 points even undamped, so 150 is
    // out of reach. The 3-row case pulls as far as the one above it, so only the content's height
    // holds the action back.
    const Case cases[] = {
        {1000, false, -100.f, {"top"}},
        {1000, false, -20.f, {}},           // not 150 past the edge
        {1000, true, 100.f, {"bottom"}},
        {3, true, 100.f, {}},               // content shorter than the view: no bottom action
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " rows, step " << c.step);
        rows.count = c.count;
        TableViewExt* t = makeTable();
        Pulls pulls;
        t->setDragEdgeActionDelegate(&pulls);
        // Taking the larger of the two limits keeps the start at or above the min offset even when
        // the content is shorter than the view.
        if (c.fromBottom) t->setContentOffset(Point(0.f, std::max(t->maxContainerOffset().y, t->minContainerOffset().y)));
        float y = 200.f;
        down(200.f, y);
        for (int i = 0; i < 8; ++i) move(200.f, y += c.step);
        up(200.f, y);
        EXPECT_EQ(pulls.events, c.events);
        // pulls ends with this pass of the loop, so the table must let go of it before then.
        t->setDragEdgeActionDelegate(nullptr);
        frames(90);
        t->removeFromParent();
    }
}

TEST_F(TableViewExtTest, AnimatedInsertionGrowsTheNewCellAndSlidesTheRowsBelowDown) {
    TableViewExt* t = makeTable();
    TableViewCell* old2 = t->cellAtIndex(2);
    float topBefore = cellTop(t, 0);
    rows.count = 1001;
    // With 1001 rows the last index is 1000, so 1001 is refused. It must not start an edit either,
    // or the unforced insertion below would be refused too.
    EXPECT_FALSE(t->insertCellAtIndex(1001, true, false));     // past the last cell
    ASSERT_TRUE(t->insertCellAtIndex(2, true, false));
    TableCellExt* fresh = dynamic_cast<TableCellExt*>(t->getEditingCell());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getIdx(), 2u);
    EXPECT_EQ(old2->getIdx(), 3u);
    EXPECT_FLOAT_EQ(fresh->getScissorHeight(), 0.f);            // grows from nothing
    EXPECT_FLOAT_EQ(cellTop(t, 0), topBefore);                  // the rows above stay put
    // The row has index 3 already but still stands 50 higher, in slot 2, and slides down from
    // there as the new cell opens.
    EXPECT_FLOAT_EQ(old2->getPositionY(), t->offsetFromIndex(3).y + 50.f);
    frames(8);
    EXPECT_GT(fresh->getScissorHeight(), 0.f);
    EXPECT_LT(old2->getPositionY(), t->offsetFromIndex(3).y + 50.f);
    frames(10);
    EXPECT_EQ(t->getEditingCell(), nullptr);
    EXPECT_LT(fresh->getScissorHeight(), 0.f);
    EXPECT_EQ(rows.recycled, 0);
    for (TableViewCell* c : t->getCellsUsed()) EXPECT_FLOAT_EQ(c->getPositionY(), t->offsetFromIndex(c->getIdx()).y);
    EXPECT_FLOAT_EQ(cellTop(t, 0), topBefore);
    // A scroll afterwards recycles what left the view and keeps a run of indices.
    t->setContentOffset(t->getContentOffset() + Point(0.f, 30.f));
    std::vector<unsigned int> shown = shownIndices(t);
    // After 30 points row 0 still shows its lower 20, and row 6 has its top edge 30 above the
    // view's bottom. Row 7 would have its top at -20, so the run ends at 6.
    EXPECT_EQ(shown, range(0, 6));
}
