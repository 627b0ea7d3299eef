// Language rows are built once per reused cell; every ask only sets the name.
#include "core/front/LanguageHandler.h"

#include "core/front/LanguageTable.h"
#include "core/front/SettingsPage.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewCell.h"

using engine::Color3B;
using engine::Point;
using engine::Rect;

namespace {
constexpr float kNameFontSize = 32.f;
constexpr float kNameX = 30.f;
constexpr float kUnhighlightTime = 0.35f;
const Color3B kWhite(255, 255, 255);
const Color3B kHighlight(21, 126, 251);

// Builds the parts that stay the same for every row. The background and the name get tags because
// later calls look them up in the cell; the name stays blank until a row is assigned.
void buildCell(engine::TableViewCell* cell, const engine::Size& size) {
    if (engine::Sprite* background = engine::Sprite::create(SettingsPage::kBlockPicture, Rect(0.f, 0.f, size.width, size.height))) {
        background->setAnchorPoint(Point(0.f, 0.f));
        cell->addChild(background, 0, LanguageHandler::kBackgroundTag);
    }
    // The line starts under the name and runs to the right edge, hence the width reduced by
    // kNameX.
    if (engine::Sprite* line = engine::Sprite::create(SettingsPage::kBlockPicture, Rect(0.f, 0.f, size.width - kNameX, SettingsPage::hairline()))) {
        line->setAnchorPoint(Point(0.f, 0.f));
        line->setPosition(Point(kNameX, 0.f));
        line->setColor(SettingsPage::kLineGrey);
        cell->addChild(line, 1);
    }
    // Rendered larger by the view scale and shrunk by the same factor. At a scale of 2 the font
    // size is 64 and the label is shown at half size.
    if (engine::LabelTTF* name = engine::LabelTTF::create("", SettingsPage::kFont, kNameFontSize * SettingsPage::viewScaleX())) {
        name->setColor(Color3B(0, 0, 0));
        name->setScale(1.f / SettingsPage::viewScaleX());
        name->setAnchorPoint(Point(0.f, 0.5f));
        name->setPosition(Point(kNameX, size.height / 2.f));
        cell->addChild(name, 1, LanguageHandler::kNameTag);
    }
}
}  // namespace

unsigned int LanguageHandler::numberOfCellsInTableView(engine::TableView*) { return LanguageTable::kRowCount; }

// A cell from the table's reuse queue keeps its children, so only the name and the background
// colour are brought up to date.
engine::TableViewCell* LanguageHandler::tableCellAtIndex(engine::TableView* table, unsigned int idx) {
    engine::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) {
        cell = engine::TableViewCell::create();
        cell->setContentSize(m_tCellSize);
        buildCell(cell, m_tCellSize);
    }
    // An index past the end shows row 0 instead of reading beyond the array.
    if (idx >= static_cast<unsigned int>(LanguageTable::kRowCount)) idx = 0;
    if (auto* name = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(kNameTag))) {
        name->setString(LanguageTable::kRows[idx].name);
    }
    if (engine::Node* background = cell->getChildByTag(kBackgroundTag)) {
        // A reused cell may still be fading from its last touch. The action is stopped first, or
        // it would go on changing the colour set here.
        background->stopAllActions();
        background->setColor(kWhite);
    }
    return cell;
}

void LanguageHandler::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // The choice is passed on as a row index; without a cell or an owning table the touch has no
    // effect.
    if (cell && m_pTable) m_pTable->cellDidBeSelected(static_cast<int>(cell->getIdx()));
}

void LanguageHandler::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) {
    engine::Node* background = cell ? cell->getChildByTag(kBackgroundTag) : nullptr;
    if (!background) return;
    // Ends a fade left from an earlier touch, which would otherwise wash out the highlight.
    background->stopAllActions();
    background->setColor(kHighlight);
}

void LanguageHandler::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
    engine::Node* background = cell ? cell->getChildByTag(kBackgroundTag) : nullptr;
    if (!background) return;
    background->stopAllActions();
    // The highlight appears at once but fades out over 0.35 seconds. The target equals kWhite, the
    // colour a freshly assigned row gets.
    background->runAction(engine::EaseSineOut::create(engine::TintTo::create(kUnhighlightTime, 255, 255, 255)));
}
