// A clean director on a 640 x 960 view (one frame pixel per design point), touches and rows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/TableCellExt.h"
#include "core/ui/TableViewExt.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"

namespace scrolltest {

constexpr float kDt = 1.f / 60.f;
constexpr float kWinH = 960.f;

// Rows of 200 x 50 made as TableCellExt; counts what the table tells its delegate.
struct Rows : engine::TableViewDataSource, engine::TableViewDelegate {
    engine::Size cellSizeForTable(engine::TableView*) override { return engine::Size(200.f, 50.f); }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int) override {
        // Asks for a recycled cell first, so created counts distinct cells and stays level while
        // scrolling reuses them. The cell is returned without content; the callbacks below tell
        // rows apart by getIdx().
        engine::TableViewCell* c = table->dequeueCell();
        if (!c) {
            c = TableCellExt::create();
            ++created;
        }
        return c;
    }
    unsigned int numberOfCellsInTableView(engine::TableView*) override { return count; }
    void tableCellTouched(engine::TableView*, engine::TableViewCell* cell) override {
        events.push_back("touch " + std::to_string(cell->getIdx()));
    }
    void tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) override {
        events.push_back("hi " + std::to_string(cell->getIdx()));
    }
    void tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) override {
        events.push_back("lo " + std::to_string(cell->getIdx()));
    }
    void tableCellWillRecycle(engine::TableView*, engine::TableViewCell* cell) override {
        ++recycled;
        // Still a live node here: the table must hold it while it tells us.
        recycledInContainer += cell->getParent() != nullptr ? 1 : 0;
    }

    unsigned int count = 1000;
    int created = 0;
    int recycled = 0;
    // Equals recycled when every cell still had its parent at the moment the table reported it; a
    // smaller value means some were detached too early.
    int recycledInContainer = 0;
    std::vector<std::string> events;
};

class ScrollFixture : public ::testing::Test {
protected:
    // Resets first so that nothing from an earlier test stays in the shared director, and steps
    // one frame so that the scene is running before the test body starts.
    void SetUp() override {
        director()->reset();
        engine::GLView* view = engine::GLView::create("uiscroll");
        // Frame and design size are equal, so the touch helpers need no scaling, only the vertical
        // flip: design y = 100 is sent as 860.
        view->setFrameSize(640.f, kWinH);
        view->setDesignResolutionSize(640.f, kWinH, engine::ResolutionPolicy::ExactFit);
        director()->setOpenGLView(view);
        m_pScene = engine::Scene::create();
        director()->runWithScene(m_pScene);
        frames(1);
    }
    // Runs before the fixture's members are destroyed, so rows still exists if a table calls back
    // during the reset.
    void TearDown() override { director()->reset(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->stepFrame(kDt);
    }
    // Touches in design points (origin bottom-left).
    static void down(float x, float y, int id = 1) { view()->handleTouchesBegin({id}, {x}, {kWinH - y}); }
    static void move(float x, float y, int id = 1) { view()->handleTouchesMove({id}, {x}, {kWinH - y}); }
    static void up(float x, float y, int id = 1) { view()->handleTouchesEnd({id}, {x}, {kWinH - y}); }
    static engine::GLView* view() { return director()->getOpenGLView(); }

    // A 200 x 300 table at (100, 100), six rows in view, on the scene.
    TableViewExt* makeTable() {
        // The table is given the address of rows as both data source and delegate, so rows has to
        // outlive it; being a fixture member, it does.
        TableViewExt* t = TableViewExt::create(&rows, engine::Size(200.f, 300.f));
        t->setDelegate(&rows);
        t->setPosition(engine::Point(100.f, 100.f));
        t->reloadData();
        m_pScene->addChild(t);
        frames(1);
        // Only the recycling counters start from zero here. created keeps the cells made by the
        // reload, so compare it with its value after makeTable().
        rows.recycled = rows.recycledInContainer = 0;     // the reload's own recycling
        return t;
    }

    // A plain pointer to the scene the director runs; not to be used after the director is reset
    // or moves to another scene.
    engine::Scene* m_pScene = nullptr;
    Rows rows;
};

}  // namespace scrolltest
