// Palette cells are built once per reused cell; every ask only sets the colour and the marks.
#include "core/front/ColorDataSource.h"

#include "core/app/AppConstants.h"
#include "core/front/ThemeLayer.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

using engine::Point;
using engine::Rect;
using engine::Size;

namespace {

// The table view asks this source for cells, and tableCellAtIndex takes a used one from the table
// or has buildCell make one. The parts of a cell are found again by the tags from ThemeLayer, so
// building and updating must agree on them. Which colour is chosen is asked of the page each time
// and not stored here.
constexpr const char* kCirclePicture = "white_circle.png";
constexpr const char* kDynamicPicture = "dynamic_mode.png";
constexpr const char* kCheckPicture = "check.png";
constexpr float kCheckScale = 0.5f;
// The palette is turned a quarter clockwise; the check turns back to stand upright.
constexpr float kCheckRotation = -90.f;

// The parts share one z value, so the order of adding puts the check on top. A picture that does
// not load leaves its part out, which the tag lookups in tableCellAtIndex allow for.
void buildCell(engine::TableViewCell* cell) {
    const Point centre(ColorDataSource::kCircleSide / 2.f, ColorDataSource::kCircleSide / 2.f);
    if (engine::Scale9Sprite* circle = engine::Scale9Sprite::create(kCirclePicture)) {
        const Size picture = circle->getOriginalSize();
        // Only the one-unit middle may stretch, so the rounded corners keep their shape. For a
        // picture 60 wide the inset starts at 29.5 and ends at 30.5.
        circle->setCapInsets(Rect(picture.width / 2.f - 0.5f, picture.height / 2.f - 0.5f, 1.f, 1.f));
        circle->setContentSize(Size(ColorDataSource::kCircleSide, ColorDataSource::kCircleSide));
        circle->setAnchorPoint(Point(0.f, 0.f));
        circle->setPosition(Point(0.f, 0.f));
        cell->addChild(circle, 1, ThemeLayer::kCircleTag);
    }
    if (engine::Sprite* dynamic = engine::Sprite::create(kDynamicPicture)) {
        const float width = dynamic->getContentSize().width;
        // A picture 180 wide gets 90 / 180 = 0.5 and so covers the circle.
        if (width > 0.f) dynamic->setScale(ColorDataSource::kCircleSide / width);
        dynamic->setPosition(centre);
        cell->addChild(dynamic, 1, ThemeLayer::kDynamicTag);
    }
    if (engine::Sprite* check = engine::Sprite::create(kCheckPicture)) {
        check->setScale(kCheckScale);
        check->setPosition(centre);
        check->setRotation(kCheckRotation);
        cell->addChild(check, 1, ThemeLayer::kCheckTag);
    }
}

}  // namespace

// The circle is 90 high and stands at the cell's origin, so 10 of the 100 remain as the gap to the
// next one.
Size ColorDataSource::cellSizeForTable(engine::TableView*) { return Size(kCellWidth, kCellHeight); }

unsigned int ColorDataSource::numberOfCellsInTableView(engine::TableView*) { return ThemeLayer::kPaletteCells; }

engine::TableViewCell* ColorDataSource::tableCellAtIndex(engine::TableView* table, unsigned int idx) {
    engine::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) {
        cell = engine::TableViewCell::create();
        cell->setContentSize(Size(kCellWidth, kCellHeight));
        buildCell(cell);
    }
    // The index is corrected before it reaches kThemeColors, so a bad one shows the automatic cell
    // instead of reading past the table. That cell is looked up there too and needs an entry of
    // its own.
    if (idx >= ThemeLayer::kPaletteCells) {
        engine::log(engine::LogLevel::Warning, "themes: palette cell %u asked for; only %u exist", idx,
                    ThemeLayer::kPaletteCells);
        idx = ThemeLayer::kAutoCell;
    }
    if (engine::Node* circle = cell->getChildByTag(ThemeLayer::kCircleTag)) circle->setColor(kThemeColors[idx]);
    if (engine::Node* check = cell->getChildByTag(ThemeLayer::kCheckTag)) {
        // A reused cell still carries the marks of its former index, so visibility is set both
        // ways, not just switched on. Without a page no cell is checked.
        check->setVisible(m_pPage && m_pPage->isColorSelected(idx));
    }
    if (engine::Node* dynamic = cell->getChildByTag(ThemeLayer::kDynamicTag)) dynamic->setVisible(idx == ThemeLayer::kAutoCell);
    return cell;
}
