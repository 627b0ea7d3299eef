// The list widget drawn on a headless surface: nothing outside its window, clipped cells, nesting.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/ui/ScrollViewExt.h"
#include "core/ui/TableCellExt.h"
#include "core/ui/TableViewExt.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/TableViewDataSource.h"

using namespace engine;

namespace {

constexpr int kSurface = 256;

HeadlessGLContext* sharedContext() {
    static std::unique_ptr<HeadlessGLContext> s_context = HeadlessGLContext::create(kSurface, kSurface);
    return s_context.get();
}

Texture2D* solid(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 255);
    return Texture2D::createWithData(rgba.data(), w, h, false);
}

// Ten white rows of 100 x 40.
struct WhiteRows : TableViewDataSource {
    Size cellSizeForTable(TableView*) override { return Size(100.f, 40.f); }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int) override {
        if (TableViewCell* c = table->dequeueCell()) return c;
        TableCellExt* c = TableCellExt::create();
        c->setContentSize(Size(100.f, 40.f));
        Sprite* s = Sprite::createWithTexture(white, Rect(0.f, 0.f, 100.f, 40.f));
        s->setAnchorPoint(Point::ZERO);
        c->addChild(s);
        return c;
    }
    unsigned int numberOfCellsInTableView(TableView*) override { return 10; }
    Texture2D* white = nullptr;
};

// Surface pixels, origin bottom-left: how many of [x0,x1)x[y0,y1) are not black.
int litPixels(int x0, int y0, int x1, int y1) {
    std::vector<uint8_t> rgba;
    if (!Renderer::getInstance()->readPixels(x0, y0, x1 - x0, y1 - y0, rgba)) return -1;
    int lit = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i] > 8 || rgba[i + 1] > 8 || rgba[i + 2] > 8) ++lit;
    return lit;
}

}  // namespace

class TableDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pContext = sharedContext();
        if (!m_pContext) GTEST_SKIP() << "no EGL display can be created on this machine";
        Director::getInstance()->reset();
        GLView* view = GLView::create("uiscroll-draw");
        view->setFrameSize(kSurface, kSurface);
        view->setDesignResolutionSize(kSurface, kSurface, ResolutionPolicy::ExactFit);
        Director::getInstance()->setOpenGLView(view);
        SceneRenderer::getInstance()->install(m_pContext);
        m_pScene = Scene::create();
        Director::getInstance()->runWithScene(m_pScene);
        // The indicator's picture, as the asset tool would name it.
        SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(solid(17, 12), Rect(0.f, 0.f, 17.f, 12.f)),
                                                        "scroll_indicator.png");
    }
    void TearDown() override {
        if (!m_pContext) return;
        Director::getInstance()->reset();
        SpriteFrameCache::getInstance()->removeSpriteFrameByName("scroll_indicator.png");
        SceneRenderer::destroyInstance();
        PoolManager::drain();
        TextureCache::destroyInstance();
    }
    static void frame() { Director::getInstance()->stepFrame(1.f / 60.f); }

    HeadlessGLContext* m_pContext = nullptr;
    Scene* m_pScene = nullptr;
};

TEST_F(TableDrawTest, NothingIsDrawnOutsideTheTableNestedOrNotAndAClippedCellShowsOnlyItsHeight) {
    WhiteRows rows;
    rows.white = solid(4, 4);
    ASSERT_NE(rows.white, nullptr);
    // Rows 0..2 reach down to y 30: the third pokes 20 points out of the 100 x 100 window. The
    // window starts half a point into a pixel, so its edges round outwards to whole pixels.
    TableViewExt* table = TableViewExt::create(&rows, Size(100.f, 100.f));
    table->setPosition(Point(50.5f, 50.5f));
    table->reloadData();
    m_pScene->addChild(table);
    // A scroll shows the indicator at the window's right edge.
    table->setContentOffset(table->getContentOffset() + Point(0.f, 5.f));
    frame();
    ASSERT_TRUE(table->getVerticalIndicator()->isVisible());
    EXPECT_GT(litPixels(50, 50, 152, 152), 100 * 100 - 101 * 2);
    EXPECT_EQ(litPixels(0, 0, 256, 50), 0);
    EXPECT_EQ(litPixels(0, 152, 256, 256), 0);
    EXPECT_EQ(litPixels(0, 0, 50, 256), 0);
    EXPECT_EQ(litPixels(152, 0, 256, 256), 0);
    EXPECT_EQ(Renderer::getInstance()->getScissorDepth(), 0u);

    // A cell clipped to 20 of its 40 points leaves the other 20 rows of it black.
    table->setContentOffset(table->minContainerOffset());
    frame();
    TableCellExt* top = dynamic_cast<TableCellExt*>(table->cellAtIndex(0));
    ASSERT_NE(top, nullptr);
    top->updateTweenAction(20.f, TableCellExt::kScissorHeightKey);
    frame();
    EXPECT_EQ(litPixels(60, 112, 100, 150), 40 * (131 - 112));   // cell 0: y 110.5..150.5, lit up to 130.5
    EXPECT_EQ(litPixels(60, 132, 100, 150), 0);
    top->stopClipping();

    // Inside an outer view that covers only the table's left half; then one beside it.
    table->retain();
    table->removeFromParent();
    ScrollViewExt* outer = ScrollViewExt::create(Size(100.f, 256.f));
    outer->getContainer()->addChild(table);
    table->release();
    m_pScene->addChild(outer);
    frame();
    EXPECT_GT(litPixels(50, 51, 100, 150), 0);
    EXPECT_EQ(litPixels(100, 0, 256, 256), 0);
    // An outer window below the table's own (y 0..45): the row poking out of the table (down to
    // y 30) must not show through it.
    table->retain();
    table->removeFromParent();
    outer->removeFromParent();
    ScrollViewExt* below = ScrollViewExt::create(Size(256.f, 45.f));
    below->getContainer()->addChild(table);
    table->release();
    m_pScene->addChild(below);
    frame();
    ASSERT_NE(table->cellAtIndex(2), nullptr);
    EXPECT_EQ(litPixels(0, 0, 256, 256), 0);
    EXPECT_EQ(Renderer::getInstance()->getScissorDepth(), 0u);
}
