// Table views: only visible cells live, reuse through the queue, fill order, updates, taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"

using namespace engine;
using widgettest::WidgetFixture;

namespace {

// Rows 50 points high; each cell's tag is the generation of the data it was made from.
struct Rows : TableViewDataSource, TableViewDelegate {
    // The same size serves both directions: a vertical table steps by the height of 50, a
    // horizontal one by the width of 200.
    Size cellSizeForTable(TableView*) override { return Size(200.f, 50.f); }
    // Asks the queue first and creates a cell only when it is empty, so `created` counts real
    // allocations. The tag is set on reused cells as well, otherwise a recycled cell would still
    // show the generation of its former row.
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int) override {
        TableViewCell* c = table->dequeueCell();
        if (!c) {
            c = TableViewCell::create();
            ++created;
        }
        c->setTag(generation);
        return c;
    }
    unsigned int numberOfCellsInTableView(TableView*) override { return count; }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    // Highlights and unhighlights go into one list, so a test can check their order as well as
    // their number.
    void tableCellHighlight(TableView*, TableViewCell* cell) override { events.push_back("hi " + std::to_string(cell->getIdx())); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { events.push_back("lo " + std::to_string(cell->getIdx())); }
    // Reads the index during the callback, so the table must not clear a cell's index before it
    // announces the recycling.
    void tableCellWillRecycle(TableView*, TableViewCell* cell) override { recycled.push_back(cell->getIdx()); }

    unsigned int count = 1000;
    int generation = 1;
    int created = 0;
    std::vector<unsigned int> touched;
    std::vector<unsigned int> recycled;
    std::vector<std::string> events;
};

// Keeps the order of the table's own list. The tests compare it with ascending ranges, so the used
// cells have to stay sorted by index.
std::vector<unsigned int> shownIndices(TableView* t) {
    std::vector<unsigned int> out;
    for (TableViewCell* c : t->getCellsUsed()) out.push_back(c->getIdx());
    return out;
}

// Both ends are included: range(0, 5) gives six indices, the number of rows that fit the view.
std::vector<unsigned int> range(unsigned int from, unsigned int to) {
    std::vector<unsigned int> out;
    for (unsigned int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

}  // namespace

class TableViewTest : public WidgetFixture {
protected:
    // A 200 x 300 table at (100, 100): six rows fit.
    TableView* makeTable(TableViewFillOrder order) {
        TableView* t = TableView::create(&rows, Size(200.f, 300.f));
        // The order is set before reloadData(), so the cells are laid out for it from the start.
        t->setVerticalFillOrder(order);
        t->setDelegate(&rows);
        t->setPosition(Point(100.f, 100.f));
        t->reloadData();
        m_pScene->addChild(t);
        frames(1);
        return t;
    }
    // Data source and delegate in one object. As a fixture member it starts fresh for each test
    // and is still alive when TearDown() resets the director.
    Rows rows;
};

TEST_F(TableViewTest, FillOrderDecidesWhichEndCellZeroSitsAtAndTheTopShowsFirst) {
    struct Case {
        TableViewFillOrder order;
        std::vector<unsigned int> shown;
        unsigned int topIdx;
    };
    // 1000 rows of 50 make 50000 points, so the topmost cell sits at y 49950 in either order.
    // Top-down that is cell 0; bottom-up it is cell 999, with 994..999 filling the 300-point
    // window.
    const Case cases[] = {
        {TableViewFillOrder::TopDown, range(0, 5), 0},
        {TableViewFillOrder::BottomUp, range(994, 999), 999},
    };
    for (const Case& c : cases) {
        TableView* t = makeTable(c.order);
        EXPECT_EQ(shownIndices(t), c.shown);
        ASSERT_NE(t->cellAtIndex(c.topIdx), nullptr);
        EXPECT_EQ(t->cellAtIndex(c.topIdx)->getPosition(), Point(0.f, 50000.f - 50.f));
        EXPECT_EQ(t->getContentSize(), Size(200.f, 50000.f));
        // A valid index still gives null while its row is scrolled out, so callers have to check
        // the result.
        EXPECT_EQ(t->cellAtIndex(500), nullptr);
        t->removeFromParent();
    }
}

TEST_F(TableViewTest, HorizontalTablesLayCellsLeftToRightFromTheLeftEnd) {
    TableView* t = TableView::create(&rows, Size(300.f, 50.f));
    t->setDirection(ScrollViewDirection::Horizontal);
    t->reloadData();
    m_pScene->addChild(t);
    EXPECT_EQ(t->getContentSize(), Size(200000.f, 50.f));
    EXPECT_EQ(shownIndices(t), range(0, 1));   // 200-point-wide rows in a 300-point window
    EXPECT_EQ(t->cellAtIndex(1)->getPosition(), Point(200.f, 0.f));
    // The window now covers x 450..750 of the container: cell 2 spans 400..600 and cell 3 spans
    // 600..800. No frame runs in between, so the cells must be updated within the call itself.
    t->setContentOffset(Point(-450.f, 0.f));
    EXPECT_EQ(shownIndices(t), range(2, 3));
}

TEST_F(TableViewTest, ScrollingAThousandRowsKeepsOnlyTheVisibleCellsAndReusesThem) {
    TableView* t = makeTable(TableViewFillOrder::TopDown);
    Node* container = t->getContainer();
    float y = t->getContentOffset().y;
    // The offset climbs from 300 - 50000 = -49700 to 0, which takes 1344 steps of 37; the limit of
    // 1400 only guards against an endless loop. As 37 does not divide 50, rows are usually cut at
    // both edges, and then seven are visible instead of six.
    for (int step = 0; step < 1400 && y < 0.f; ++step) {
        y = std::min(0.f, y + 37.f);
        t->setContentOffset(Point(0.f, y));
        ASSERT_LE(t->getCellsUsed().size(), 7u);
        // Recycled cells must leave the container too, or its child count would grow with every
        // row passed.
        ASSERT_EQ(container->getChildrenCount(), t->getCellsUsed().size());
    }
    EXPECT_EQ(shownIndices(t), range(994, 999));
    EXPECT_LE(rows.created, 8);
    // Rows 0..993 all leave the window on the way, while at most eight cells are ever created to
    // show them.
    EXPECT_GT(rows.recycled.size(), 900u);
    EXPECT_EQ(t->cellAtIndex(0), nullptr);
}

TEST_F(TableViewTest, UpdateReloadInsertAndRemoveAskTheDataSourceAgain) {
    TableView* t = makeTable(TableViewFillOrder::TopDown);
    TableViewCell* before = t->cellAtIndex(2);
    // Raising the generation before each change makes the tags tell which cells were asked for
    // again and which were left alone.
    rows.generation = 2;
    rows.recycled.clear();
    t->updateCellAtIndex(2);
    EXPECT_EQ(rows.recycled, (std::vector<unsigned int>{2}));
    ASSERT_NE(t->cellAtIndex(2), nullptr);
    EXPECT_EQ(t->cellAtIndex(2)->getTag(), 2);
    EXPECT_EQ(t->cellAtIndex(2), before);   // the recycled cell came straight back from the queue
    EXPECT_EQ(t->cellAtIndex(3)->getTag(), 1);

    rows.generation = 3;
    TableViewCell* oldZero = t->cellAtIndex(0);
    // The data source has to report the new count before the table is told of the change, since
    // the table asks it again.
    rows.count = 1001;
    t->insertCellAtIndex(0);
    EXPECT_EQ(shownIndices(t), range(0, 5));
    // Existing cells are shifted, not rebuilt: the old cell 0 is the same object at index 1. The
    // content grows to 50050, so the new cell 0 sits at 50000.
    EXPECT_EQ(t->cellAtIndex(1), oldZero);
    EXPECT_EQ(t->cellAtIndex(0)->getTag(), 3);
    EXPECT_EQ(t->cellAtIndex(0)->getPosition(), Point(0.f, 50050.f - 50.f));

    rows.count = 1000;
    t->removeCellAtIndex(0);
    EXPECT_EQ(t->cellAtIndex(0), oldZero);
    EXPECT_EQ(shownIndices(t), range(0, 5));

    // Three rows fill only 150 of the 300 points. Cell 0 must still touch the view's top edge at
    // world y 400, which puts its origin at 350.
    rows.count = 3;
    rows.generation = 4;
    t->reloadData();
    EXPECT_EQ(shownIndices(t), range(0, 2));
    for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(t->cellAtIndex(i)->getTag(), 4);
    // Short content rests at the top of the view.
    EXPECT_EQ(t->cellAtIndex(0)->convertToWorldSpace(Point::ZERO), Point(100.f, 350.f));
    EXPECT_EQ(t->cellAtIndex(5), nullptr);
}

TEST_F(TableViewTest, TapTouchesTheCellButADragDoesNot) {
    makeTable(TableViewFillOrder::TopDown);
    // Row 0 covers world y 350..400, row 1 300..350.
    tap(150.f, 325.f);
    // y 325 lies in row 1. The cell is highlighted on the way down and unhighlighted before or at
    // the release, once each.
    EXPECT_EQ(rows.touched, (std::vector<unsigned int>{1}));
    EXPECT_EQ(rows.events, (std::vector<std::string>{"hi 1", "lo 1"}));

    rows.touched.clear();
    rows.events.clear();
    down(150.f, 325.f);
    move(150.f, 330.f);   // a wobble under the threshold is still a tap
    up(150.f, 330.f);
    EXPECT_EQ(rows.touched, (std::vector<unsigned int>{1}));

    rows.touched.clear();
    rows.events.clear();
    // The finger is lifted over row 0 after travelling 40 points. The drag cancels the tap, so
    // neither row is touched, and the highlight of row 1 is taken back exactly once.
    down(150.f, 325.f);
    move(150.f, 345.f);
    move(150.f, 365.f);
    up(150.f, 365.f);
    EXPECT_TRUE(rows.touched.empty());
    EXPECT_EQ(rows.events, (std::vector<std::string>{"hi 1", "lo 1"}));
}
