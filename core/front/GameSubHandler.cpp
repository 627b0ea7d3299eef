// Stripes of a sub-mode list and the tap that starts a sub-mode.
#include "core/front/GameSubHandler.h"

#include <algorithm>

#include "core/app/LocalizedString.h"
#include "core/app/Sharer.h"
#include "core/front/FrontHooks.h"
#include "core/front/HomeLayer.h"
#include "core/game/BoardTables.h"
#include "core/game/GameDelegate.h"
#include "core/game/GameMode.h"
#include "core/game/Sound.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

using engine::Color3B;
using engine::Point;
using engine::Size;

namespace {

constexpr const char* kTileTexture = "whiteBlock.png";
constexpr const char* kFont = "SourceSansPro-Bold.ttf";
constexpr const char* kRedDotImage = "white_circle.png";
constexpr const char* kPartyBadgeImage = "restricted_party.png";
constexpr float kFontSize = 32.f;

float viewScaleX() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
}

Color3B inverse(const Color3B& c) {
    // The operator ~ works on a promoted int, so the cast cuts the result back to one byte: 0
    // becomes -1 and then 255, and 255 becomes 0. Black and white therefore swap.
    return Color3B(static_cast<uint8_t>(~c.r), static_cast<uint8_t>(~c.g), static_cast<uint8_t>(~c.b));
}

}  // namespace

GameSubHandler::GameSubHandler(int mode, bool reverseColor, const Size& cellSize)
    : m_eMode(mode), m_bReverseColor(reverseColor), m_tCellSize(cellSize) {}

// These counts are fixed here, apart from the names: each index below the count is passed to
// getSubModeName(), so the two have to be changed together.
unsigned int GameSubHandler::rowCountForMode(int mode) { return mode == kGameModeArcadePlus ? 12 : 5; }

Size GameSubHandler::cellSizeForTable(engine::TableView*) { return m_tCellSize; }

unsigned int GameSubHandler::numberOfCellsInTableView(engine::TableView*) { return rowCountForMode(m_eMode); }

engine::TableViewCell* GameSubHandler::tableCellAtIndex(engine::TableView*, unsigned int idx) {
    const float s = viewScaleX();
    // A new cell is built on each call instead of reusing one, so the stored flags read below are
    // current and no dot or badge lingers from another row.
    engine::TableViewCell* cell = engine::TableViewCell::create();
    cell->setContentSize(m_tCellSize);
    cell->setTag(static_cast<int>(idx));

    // The comparison flips the stripes when m_bReverseColor is set: row 0 is black without it and
    // white with it, and row 1 the other way round.
    const bool black = (idx % 2 == 0) != m_bReverseColor;
    const Color3B rowColor = black ? Color3B(0, 0, 0) : Color3B(255, 255, 255);
    if (engine::Sprite* back =
            engine::Sprite::create(kTileTexture, engine::Rect(0.f, 0.f, m_tCellSize.width, m_tCellSize.height))) {
        back->setAnchorPoint(Point(0.f, 0.f));
        back->setPosition(Point(0.f, 0.f));
        back->setColor(rowColor);
        cell->addChild(back, 0, kBackgroundTag);
    }

    const std::string name = GameDelegate::getInstance()->getSubModeName(m_eMode, static_cast<int>(idx));
    const std::string text = Sharer::shareApp()->shareLocalizedString()->localizedStringForKey(name);
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, kFontSize * s);
    // The dot and the badge are children of the label, so without one the bare stripe is all there
    // is to return.
    if (!label) return cell;
    const float width = label->getContentSize().width;
    // Leaves 30 units free on either side. In a cell 640 wide with s = 2, a label 1450 wide gets
    // min(0.5, 580 / 1450) = 0.4 and fills the 580 exactly.
    label->setScale(width > 0.f ? std::min(1.f / s, (m_tCellSize.width - 60.f) / width) : 1.f / s);
    label->setColor(inverse(rowColor));
    label->setPosition(Point(m_tCellSize.width / 2.f, m_tCellSize.height / 2.f));
    cell->addChild(label, 0, kLabelTag);

    engine::UserDefault* store = engine::UserDefault::getInstance();
    const Size ls = label->getContentSize();
    // A flag that was never stored reads as true, so the dot shows until false is written under
    // this key.
    if (m_eMode == kGameModeArcade && idx == 0 && store->getBoolForKey(kNewRedDotKey, true)) {
        if (engine::Sprite* dot = engine::Sprite::create(kRedDotImage)) {
            dot->setColor(kTileColor[kTileColorError]);
            // The factor s cancels the label's own 1 / s, leaving 0.6 on screen, or less when a
            // long name was squeezed further.
            dot->setScale(0.6f * s);
            // In the label's own unscaled coordinates: a tenth of its width past the right end,
            // level with its top.
            dot->setPosition(Point(ls.width * 1.1f, ls.height));
            label->addChild(dot, 0, kRedDotTag);
        }
    }
    if (m_eMode == kGameModeArcadePlus) {
        const int row = FrontHooks::hooks().partyBadgeRow();
        // The sign is tested before the cast, which would turn -1 into a huge row number. The
        // badge also waits until the flag behind the Arcade dot is stored as false, so the dot and
        // the badge are not both due at once.
        if (row >= 0 && static_cast<unsigned int>(row) == idx && !store->getBoolForKey(kNewRedDotKey, true) &&
            !store->getBoolForKey(kBlackBlueRedDotKey, false)) {
            if (engine::Sprite* badge = engine::Sprite::create(kPartyBadgeImage)) {
                badge->setScale(0.4f * s);
                badge->setPosition(Point(ls.width * 1.3f, ls.height));
                label->addChild(badge, 0, kPartyBadgeTag);
            }
        }
    }
    return cell;
}

void GameSubHandler::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    // One tap, one game.
    table->setTouchEnabled(false);
    // Finds the home screen by climbing from the table through tile and menu. Another layer of
    // nesting would make the cast give null, and the tap would then play its sound without
    // starting a game.
    engine::Node* tile = table->getParent();
    engine::Node* menu = tile ? tile->getParent() : nullptr;
    HomeLayer* home = menu ? dynamic_cast<HomeLayer*>(menu->getParent()) : nullptr;
    if (home) home->game(m_eMode, static_cast<int>(cell->getIdx()));
    Sound::playTouchEffect(false);
}
