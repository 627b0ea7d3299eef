/*
 * Fills the sub-mode list of one leaderboard tab. The table asks for a row, a recycled or newly
 * built cell gets the colours and the sub-mode name for that index, and a touch passes the index
 * on to the owning tab.
 */
#include "core/front/KTLModeHandler.h"

#include <algorithm>

#include "core/front/KTLeaderboardMode.h"
#include "core/game/GameDelegate.h"
#include "core/ui/ScreenText.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

using engine::Color3B;
using engine::Point;
using engine::Rect;

namespace {
constexpr const char* kBlock = "whiteBlock.png";
constexpr const char* kFont = "SourceSansPro-Bold.ttf";
constexpr float kFontSize = 27.5f;
const Color3B kWhite(255, 255, 255);
const Color3B kBlack(0, 0, 0);
}  // namespace

unsigned int KTLModeHandler::rowsOf(int mode) { return mode == 5 ? 12u : 5u; }

engine::TableViewCell* KTLModeHandler::tableCellAtIndex(engine::TableView* table, unsigned int idx) {
    engine::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    const float s = ScreenText::viewScaleX();
    if (!cell) {
        cell = engine::TableViewCell::create();
        if (engine::Sprite* back = engine::Sprite::create(kBlock, Rect(0.f, 0.f, m_tCellSize.width, m_tCellSize.height))) {
            back->setAnchorPoint(Point(0.f, 0.f));
            cell->addChild(back, 0, kBackgroundTag);
        }
        if (engine::LabelTTF* name = engine::LabelTTF::create("", kFont, kFontSize * s)) {
            name->setPosition(Point(m_tCellSize.width / 2.f, m_tCellSize.height / 2.f));
            cell->addChild(name, 1, kNameTag);
        }
    }
    // Colours and text are set on both paths, since a recycled cell still carries those of its
    // former row. Row 0 is white with black text, row 1 the reverse.
    const bool odd = idx % 2 == 1;
    if (engine::Node* back = cell->getChildByTag(kBackgroundTag)) back->setColor(odd ? kBlack : kWhite);
    if (auto* label = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(kNameTag))) {
        const std::string name = GameDelegate::getInstance()->getSubModeName(m_eMode, static_cast<int>(idx));
        label->setString(ScreenText::localized(name));
        label->setColor(odd ? kWhite : kBlack);
        const float width = label->getContentSize().width;
        const float room = m_tCellSize.width - 20.f;
        // The text is rendered s times larger and shrunk back by 1/s; a long name shrinks further
        // to leave 20 points of the row free. With s 2 and a 300-point row, a 700-wide label gets
        // 280 / 700 = 0.4 instead of 0.5. The width test keeps an empty name from dividing by
        // zero.
        label->setScale(width > 0.f ? std::min(1.f / s, room / width) : 1.f / s);
    }
    return cell;
}

void KTLModeHandler::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (cell && m_pTab) m_pTab->modeSelected(static_cast<int>(cell->getIdx()));
}
