// The sub-mode bar: one button per sub-mode of the mode shown, the current one black.
#include "core/front/GameModeSelectLayer.h"

#include <algorithm>
#include <cstdio>

#include "core/app/LocalizedString.h"
#include "core/app/Sharer.h"
#include "core/front/FrontHooks.h"
#include "core/game/BoardTables.h"
#include "core/game/GameLayer.h"
#include "core/game/GameMode.h"
#include "core/ui/TableViewExt.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/TableViewCell.h"

using engine::Color3B;
using engine::LogLevel;
using engine::Point;
using engine::Size;

namespace {

constexpr const char* kTileTexture = "whiteBlock.png";
constexpr const char* kFont = "SourceSansPro-Bold.ttf";
constexpr const char* kNewBadge = "new.png";
constexpr int kBackgroundTag = 98;
constexpr int kLabelTag = 108;
constexpr int kNewBadgeTag = 110;
constexpr int kStarsTag = 115;
constexpr float kFontSize = 40.f;

// Name keys by mode; rows end at the first null.
constexpr int kMaxItems = 12;
// A name's place in its row is the button index, the value stored as the last choice, and normally
// the sub-mode given to GameLayer::create(), so reordering a row changes what stored choices mean.
// Places without a name are null; the last row fills all 12 and has no null, so there the array
// bound ends the loop.
const char* const kItemTable[6][kMaxItems] = {
    {"25", "50", "Change", "Plus", "5 x 5", "6 x 6"},
    {"Normal", "Faster", "Reverse", "5 x 5", "6 x 6"},
    {"15\"", "30\"", "Plus", "5 x 5", "6 x 6"},
    {"Normal", "Reverse", "Plus", "5 x 5", "6 x 6"},
    {"8\"", "10\"", "12\"", "5 x 5", "6 x 6"},
    {"Bomb", "Lightning", "The Dress", "Double", "Bilayer", "Mist", "Unstable", "Rotatory", "Shaky", "Cloudy",
     "Shift", "Change"},
};

float viewScaleX() {
    // Callers divide by this value, so a missing view or a scale of zero counts as 1.
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
}

std::string localized(const std::string& key) {
    return Sharer::shareApp()->shareLocalizedString()->localizedStringForKey(key);
}

// The label's font was enlarged by the view scale, and 1 / s brings it back to its intended size,
// unless the text is then wider than the room. With s = 2 and room 200, a width of 300 gets
// min(0.5, 0.67) = 0.5 and shows 150 wide; a width of 500 gets 0.4 and shows 200 wide. Empty text
// has no width to divide by and takes 1 / s.
void fitLabel(engine::LabelTTF* label, float room) {
    const float s = viewScaleX();
    const float width = label->getContentSize().width;
    label->setScale(width > 0.f ? std::min(1.f / s, room / width) : 1.f / s);
}

}  // namespace

std::vector<std::string> GameModeSelectLayer::itemsForMode(int mode) {
    std::vector<std::string> items;
    // This bound has to agree with the number of rows in kItemTable, which is indexed by mode
    // without a further check.
    if (mode < 0 || mode > kGameModeArcadePlus) return items;
    for (const char* key : kItemTable[mode]) {
        if (!key) break;
        items.push_back(key);
    }
    return items;
}

std::string GameModeSelectLayer::lastPlayKey(int mode) {
    // Large enough for any int: nine characters of prefix, at most eleven for the number, and the
    // terminator.
    char key[32];
    std::snprintf(key, sizeof key, kLastPlayKeyFormat, mode);
    return key;
}

// About three buttons fit in view. With 5 buttons, selections 0 and 1 give 0, selection 2 gives 1
// and so sits in the middle, and selections 3 and 4 give 2, which keeps the last three in view.
// The max() keeps a list shorter than three from giving a negative index.
int GameModeSelectLayer::firstVisibleIndex(int selected, int count) {
    if (selected < 2) return 0;
    if (count - selected < 3) return std::max(0, count - 3);
    return selected - 1;
}

GameModeSelectLayer* GameModeSelectLayer::create(int mode, int selected) {
    GameModeSelectLayer* bar = new GameModeSelectLayer();
    if (!bar->initWithMode(mode, selected)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

GameModeSelectLayer::~GameModeSelectLayer() {
    // The table is a child and is released only after this body has run; cutting both links first
    // keeps it from calling back into a layer that is being destroyed.
    if (m_pTable) {
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
    }
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeTextureForKey("homepage_snow.png");
    cache->removeTextureForKey("tree.png");
}

void GameModeSelectLayer::getDataByType(int mode) {
    m_eMode = mode;
    m_vItems = itemsForMode(mode);
    if (m_vItems.empty()) {
        engine::log(LogLevel::Info, "sub-mode bar: mode %d has no sub-modes to list; the bar stays empty", mode);
    }
    if (mode == kGameModeArcade) {
        m_nArcadeStars = engine::UserDefault::getInstance()->getIntegerForKey(kArcadeStarsKey, 0);
    }
}

bool GameModeSelectLayer::initWithMode(int mode, int selected) {
    if (!engine::Layer::init()) return false;
    setTouchPriority(kTouchPriority);
    // The items and the selection must be in place before reloadData() below, which asks this
    // object for the cell count and the cells.
    getDataByType(mode);
    m_nSelected = selected;

    const Size size = getContentSize();
    // Three buttons take 0.99 of the width: on a layer 640 wide each is 211.2, together 633.6.
    m_tCellSize = Size(0.33f * size.width, 0.2f * size.height);
    m_pTable = TableViewExt::create(this, Size(size.width, 0.2f * size.height));
    if (!m_pTable) return false;
    m_pTable->setDirection(engine::ScrollViewDirection::Horizontal);
    m_pTable->setDelegate(this);
    m_pTable->setClippingToBounds(true);
    m_pTable->setAnchorPoint(Point(0.f, 0.f));
    m_pTable->setPosition(Point(0.f, 0.f));
    m_pTable->setMaxInsetsOffset(Point(0.f, 10.f));
    m_pTable->setTouchPriority(kTableTouchPriority);
    addChild(m_pTable, 1, kTableTag);
    m_pTable->reloadData();

    show(false);
    // Start from the far end, so that the sweep to the selection crosses the bar.
    if (2 * m_nSelected <= static_cast<int>(m_vItems.size())) {
        m_pTable->scrollToLeft();
    } else {
        m_pTable->scrollToRight();
    }
    return true;
}

void GameModeSelectLayer::show(bool now) {
    if (now) {
        show2(nullptr);
        return;
    }
    scheduleOnce([this](float) { show2(nullptr); }, kShowDelay, "GameModeSelectLayer.show2");
}

void GameModeSelectLayer::show2(engine::Ref*) {
    if (!m_pTable) return;
    const int x = firstVisibleIndex(m_nSelected, static_cast<int>(m_vItems.size()));
    // Moving the content left by x buttons brings button x to the left edge, hence the minus sign:
    // with x = 2 and buttons 211.2 wide the offset is -422.4.
    m_pTable->setContentOffsetInDuration(Point(-x * m_tCellSize.width, 0.f), kSweepDuration);
}

Size GameModeSelectLayer::cellSizeForTable(engine::TableView*) { return m_tCellSize; }

unsigned int GameModeSelectLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<unsigned int>(m_vItems.size());
}

// Cells are recycled, so only what is the same for each index is built here, and just once per
// cell. Whatever depends on the index is left to decorateCell(), which runs on new and reused
// cells alike.
engine::TableViewCell* GameModeSelectLayer::tableCellAtIndex(engine::TableView* table, unsigned int idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
        cell->setContentSize(m_tCellSize);
        // Two units narrower than the cell, which leaves a thin gap between neighbouring buttons.
        if (engine::Sprite* back =
                engine::Sprite::create(kTileTexture, engine::Rect(0.f, 0.f, m_tCellSize.width - 2.f, m_tCellSize.height))) {
            back->setAnchorPoint(Point(0.f, 0.f));
            back->setPosition(Point(0.f, 0.f));
            cell->addChild(back, 0, kBackgroundTag);
        }
        engine::LabelTTF* label = engine::LabelTTF::create("", kFont, kFontSize * viewScaleX());
        if (label) {
            label->setPosition(Point(m_tCellSize.width / 2.f, m_tCellSize.height / 2.f));
            cell->addChild(label, 0, kLabelTag);
        }
        if (m_eMode == kGameModeArcade) {
            // Each Arcade cell gets the stars, and each Classic cell the badge, whatever its
            // index, because the cell may serve another index later; decorateCell() shows or hides
            // them.
            if (engine::Node* stars = FrontHooks::hooks().createStars(m_nArcadeStars)) {
                stars->setPosition(Point(0.26f * m_tCellSize.width, 0.18f * m_tCellSize.height));
                cell->addChild(stars, 1, kStarsTag);
            }
        } else if (m_eMode == kGameModeClassic) {
            if (engine::Sprite* badge = engine::Sprite::create(kNewBadge)) {
                badge->setPosition(Point(0.76f * m_tCellSize.width, 0.78f * m_tCellSize.height));
                const float w = badge->getContentSize().width;
                // Makes the badge a quarter of the button's width, whatever the size of its image;
                // an image without width keeps its scale.
                if (w > 0.f) badge->setScale(m_tCellSize.width / 4.f / w);
                cell->addChild(badge, 1, kNewBadgeTag);
            }
        }
    }
    decorateCell(cell, idx);
    return cell;
}

void GameModeSelectLayer::decorateCell(engine::TableViewCell* cell, unsigned int idx) {
    // tableCellTouched() reads the index back from this tag, so it must be renewed each time the
    // cell is reused.
    cell->setTag(static_cast<int>(idx));
    const bool selected = static_cast<int>(idx) == m_nSelected;
    if (engine::Node* back = cell->getChildByTag(kBackgroundTag)) {
        back->setColor(selected ? Color3B(0, 0, 0) : kTileColor[kTileColorYellow]);
    }
    if (auto* label = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(kLabelTag))) {
        label->setString(idx < m_vItems.size() ? localized(m_vItems[idx]) : std::string());
        // Has to follow setString(), since the scale is worked out from the width of the new text.
        fitLabel(label, m_tCellSize.width - 20.f);
        label->setColor(selected ? Color3B(255, 255, 255) : Color3B(0, 0, 0));
    }
    // In modes whose cells were built without stars or a badge, the lookup by tag gives null and
    // the line does nothing.
    if (engine::Node* stars = cell->getChildByTag(kStarsTag)) stars->setVisible(idx == 0);
    if (engine::Node* badge = cell->getChildByTag(kNewBadgeTag)) badge->setVisible(idx == 2);
}

void GameModeSelectLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    const int t = cell->getTag();
    // A tap on the current sub-mode is ignored, so it does not restart the running board.
    if (t == m_nSelected || t < 0 || t >= static_cast<int>(m_vItems.size())) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    const int sub = m_eMode == kGameModeSpeedPvp ? 0 : t;
    // The new board first: a sub-mode without one leaves the current board and choice alone.
    GameLayer* board = GameLayer::create(m_eMode, sub);
    if (!board) {
        engine::log(LogLevel::Warning, "sub-mode bar: mode %d sub-mode %d has no board; the current one stays",
                    m_eMode, sub);
        return;
    }
    // The old board goes before the new one is added, because both use the same tag and a lookup
    // with two of them present could pick the wrong one.
    if (scene->getChildByTag(kTagBoard)) scene->removeChildByTag(kTagBoard, true);
    scene->addChild(board, 0, kTagBoard);
    board->reload();
    // Must change before the cells are refreshed, since their colours come from comparing each
    // index with m_nSelected.
    m_nSelected = t;
    for (unsigned int i = 0; i < m_vItems.size(); ++i) m_pTable->updateCellAtIndex(i);
    // Reached only after the swap, so a sub-mode without a board is never remembered as the last
    // choice.
    engine::UserDefault::getInstance()->setIntegerForKey(lastPlayKey(m_eMode), t);
}
