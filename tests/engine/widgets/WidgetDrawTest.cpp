// Drawn widgets: a table view shows nothing outside its rectangle; image menu items load files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "DrawFixture.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/MenuItemImage.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"
#include "engine/widgets/TableViewDataSource.h"

using namespace engine;

namespace {

// Ten white rows of 100 x 40.
struct WhiteRows : TableViewDataSource {
    Size cellSizeForTable(TableView*) override { return Size(100.f, 40.f); }
    // The picture is added only when a cell is created. A reused cell already carries its sprite,
    // and adding another would stack a new one at each reuse.
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int) override {
        TableViewCell* c = table->dequeueCell();
        if (c) return c;
        c = TableViewCell::create();
        // The rectangle gives the sprite its 100 x 40 size, although the texture passed in by the
        // test is only 4 x 4; in a solid colour the difference does not show.
        Sprite* s = Sprite::createWithTexture(white, Rect(0.f, 0.f, 100.f, 40.f));
        s->setAnchorPoint(Point::ZERO);
        c->addChild(s);
        return c;
    }
    unsigned int numberOfCellsInTableView(TableView*) override { return 10; }
    // Must be set before the table first asks for a cell, because each new sprite takes the
    // texture from here.
    Texture2D* white = nullptr;
};

}  // namespace

class WidgetDrawTest : public widgettest::DrawFixture {};

TEST_F(WidgetDrawTest, TableViewDrawsNothingOutsideItsRectangleEvenNested) {
    WhiteRows rows;
    rows.white = solid(Color4B(255, 255, 255, 255), 4, 4);
    // Cells 0..2 reach down to y 30: the third pokes 20 points out of the view.
    TableView* table = TableView::create(&rows, Size(100.f, 100.f));
    table->setVerticalFillOrder(TableViewFillOrder::TopDown);
    table->setPosition(Point(50.f, 50.f));
    m_pScene->addChild(table);
    frame();
    // Rows of 40 need three cells to cover 100 points, 120 in all, so clipping has to remove the
    // rest of the third.
    EXPECT_EQ(table->getCellsUsed().size(), 3u);
    EXPECT_EQ(litPixels(50, 50, 150, 150), 100 * 100);
    EXPECT_EQ(litPixels(0, 0, 256, 50), 0);
    EXPECT_EQ(litPixels(0, 150, 256, 256), 0);
    // Every clip pushed while drawing must be popped again, or it would cut whatever is drawn
    // next.
    EXPECT_EQ(Renderer::getInstance()->getScissorDepth(), 0u);

    // Inside an outer scroll view whose window covers only the table's left half.
    table->retain();
    // Leaving the parent drops its reference, so the retain above keeps the table alive until the
    // container has taken it over; only then is it released.
    table->removeFromParent();
    ScrollView* outer = ScrollView::create(Size(100.f, 256.f));
    outer->getContainer()->addChild(table);
    table->release();
    m_pScene->addChild(outer);
    frame();
    // The outer window spans x 0..100 and the table x 50..150, leaving 50 x 100 pixels. The inner
    // clip must be intersected with the outer one; replacing it would light x 100..150 too.
    EXPECT_EQ(litPixels(50, 50, 100, 150), 50 * 100);
    EXPECT_EQ(litPixels(100, 0, 256, 256), 0);
    EXPECT_EQ(litPixels(0, 0, 256, 50), 0);
}

TEST_F(WidgetDrawTest, ImageItemLoadsItsPicturesAndRefusesAMissingNormalOne) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("marivel-widgets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<uint8_t> rgba(8 * 6 * 4, 255);
    Image image;
    ASSERT_TRUE(image.initWithRawData(rgba.data(), 8, 6, false));
    std::string file = (dir / "button.png").string();
    ASSERT_TRUE(image.saveToPng(file));

    MenuItemImage* item = MenuItemImage::create(file, file);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(8.f, 6.f));
    EXPECT_NE(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    // The selected picture exists, yet a missing normal one alone makes create() return null, so
    // callers must check for it.
    EXPECT_EQ(MenuItemImage::create((dir / "missing.png").string(), file), nullptr);
    std::error_code ignored;
    // The error_code overload does not throw, so a failed cleanup cannot fail the test.
    std::filesystem::remove_all(dir, ignored);
}
