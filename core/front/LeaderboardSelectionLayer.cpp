// The leaderboard service page: a two-row table with a check mark on the chosen service.
#include "core/front/LeaderboardSelectionLayer.h"

#include "core/app/Analytics.h"
#include "core/app/Helper.h"
#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/ui/ScreenText.h"
#include "core/ui/SpriteButton.h"
#include "core/ui/TableViewExt.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"
#include "engine/widgets/TableViewCell.h"

using engine::Color3B;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::Sprite;

const Color3B LeaderboardSelectionLayer::kBlue(21, 126, 252);
const Color3B LeaderboardSelectionLayer::kHighlight(21, 126, 251);

namespace {

constexpr const char* kBlock = "whiteBlock.png";
constexpr const char* kBackPicture = "back.png";
constexpr const char* kCheckPicture = "check.png";
constexpr const char* kTitleFont = "SourceSansPro-Bold.ttf";
constexpr const char* kRowFont = "Arial";
constexpr float kTitleSize = 42.f;
constexpr float kRowTextSize = 32.f;
constexpr float kBackTouchRadius = 60.f;
constexpr float kTopInset = -50.f;
constexpr float kUnhighlightDuration = 0.35f;
const Color3B kPageBackground(229, 229, 229);
const Color3B kLine(178, 178, 178);
const Color3B kWhite(255, 255, 255);
const Color3B kBlack(0, 0, 0);
// The service names are brand names and stay as they are in every language.
constexpr const char* kServiceNames[LeaderboardSelectionLayer::kRows] = {"KTPlay", "GameCenter"};
// Indexed by row like kServiceNames, and the row is also cast to LeaderboardType when it is
// stored, so all three must keep the same order.
constexpr const char* kSwitchValues[LeaderboardSelectionLayer::kRows] = {"KTPLAY", "GAMECENTER"};

}  // namespace

LeaderboardSelectionLayer* LeaderboardSelectionLayer::create() {
    auto* page = new LeaderboardSelectionLayer();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

LeaderboardSelectionLayer::~LeaderboardSelectionLayer() {
    // The children are still alive while this body runs. Detaching the table keeps it from calling
    // back into a page that is being destroyed, even if something else still retains the table.
    // The pointer is null when init failed early.
    if (m_pTable) {
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
    }
}

bool LeaderboardSelectionLayer::init() {
    if (!StackPage::init()) return false;
    // Both start from the stored type, so leaving without a new choice stores nothing. This must
    // come before reloadData, because tableCellAtIndex reads m_nChosen to place the check mark.
    m_nInitial = m_nChosen = static_cast<int>(Sharer::shareApp()->shareUserData()->getLeaderboardType());
    const Size size = getContentSize();
    if (Sprite* back = Sprite::create(kBlock, Rect(0.f, 0.f, size.width, size.height))) {
        back->setColor(kPageBackground);
        back->setAnchorPoint(Point(0.f, 0.f));
        addChild(back, -1);
    }
    // The page is its own data source, and the table takes the height left under the header.
    m_pTable = TableViewExt::create(this, Size(size.width, size.height - kHeaderHeight));
    if (!m_pTable) {
        engine::log(engine::LogLevel::Warning, "leaderboard service: the list could not be made");
        return false;
    }
    m_pTable->setDelegate(this);
    m_pTable->setMinInsetsOffset(Point(0.f, kTopInset));
    m_pTable->reloadData();
    addChild(m_pTable, 0);
    // The header pieces have z orders 1 and 2, above the table's 0, so rows pulled up past the top
    // of the list pass beneath them.
    buildHeader();
    observeBackKey();
    return true;
}

void LeaderboardSelectionLayer::buildHeader() {
    const Size size = getContentSize();
    const float s = ScreenText::viewScaleX();
    if (Sprite* bar = Sprite::create(kBlock, Rect(0.f, 0.f, size.width, kHeaderHeight))) {
        // Anchored by its top left corner, the bar hangs from the page's upper edge: on a page 960
        // high it covers 860 to 960.
        bar->setAnchorPoint(Point(0.f, 1.f));
        bar->setPosition(Point(0.f, size.height));
        addChild(bar, 1);
        if (Sprite* line = Sprite::create(kBlock, Rect(0.f, 0.f, size.width, 1.f))) {
            line->setColor(kLine);
            line->setAnchorPoint(Point(0.f, 0.f));
            // As a child of the bar, the line sits on the bar's lower edge and follows it.
            bar->addChild(line);
        }
    }
    const float titleY = size.height - kHeaderHeight / 2.f;
    // The font is made larger by the view scale and the label shrunk by the same factor, which
    // keeps the text sharp without changing its layout size: at a scale of 2 the title is drawn at
    // 84 and shown at 0.5. The row labels do the same.
    if (engine::LabelTTF* title = engine::LabelTTF::create(ScreenText::localized("Leaderboard"), kTitleFont, kTitleSize * s)) {
        title->setScale(1.f / s);
        title->setColor(kBlack);
        title->setPosition(Point(size.width / 2.f, titleY));
        addChild(title, 2);
    }
    m_pBackButton = SpriteButton::create(kBackPicture, nullptr, nullptr);
    if (m_pBackButton) {
        m_pBackButton->setColor(kBlue);
        m_pBackButton->setTouchRadius(kBackTouchRadius);
        m_pBackButton->setListner(this, menu_selector(LeaderboardSelectionLayer::back));
        m_pBackButton->setPosition(Point(40.f, titleY));
        // The tag has the same value as kBackgroundTag, but that one is looked up inside a cell
        // and this one on the page, so they do not clash.
        addChild(m_pBackButton, 2, kBackButtonTag);
    } else {
        engine::log(engine::LogLevel::Warning, "leaderboard service: \"%s\" is missing; only the back key leaves", kBackPicture);
    }
}

Size LeaderboardSelectionLayer::cellSizeForTable(engine::TableView*) {
    return Size(getContentSize().width, kRowHeight);
}

unsigned int LeaderboardSelectionLayer::numberOfCellsInTableView(engine::TableView*) { return kRows; }

// Works in two steps: a new cell gets its children once, each under a tag, and then every cell,
// new or reused, is filled for its row through those tags. Anything that differs between rows
// belongs in the second step, or a reused cell would show what its former row had.
engine::TableViewCell* LeaderboardSelectionLayer::tableCellAtIndex(engine::TableView* table, unsigned int idx) {
    const float width = getContentSize().width;
    const float s = ScreenText::viewScaleX();
    engine::TableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell) {
        cell = engine::TableViewCell::create();
        if (Sprite* back = Sprite::create(kBlock, Rect(0.f, 0.f, width, kRowHeight))) {
            back->setAnchorPoint(Point(0.f, 0.f));
            cell->addChild(back, 0, kBackgroundTag);
        }
        if (Sprite* line = Sprite::create(kBlock, Rect(0.f, 0.f, width, 1.f))) {
            line->setColor(kLine);
            line->setAnchorPoint(Point(0.f, 0.f));
            cell->addChild(line, 1);
        }
        if (engine::LabelTTF* name = engine::LabelTTF::create("", kRowFont, kRowTextSize * s)) {
            name->setScale(1.f / s);
            name->setColor(kBlack);
            name->setAnchorPoint(Point(0.f, 0.5f));
            name->setPosition(Point(30.f, kRowHeight / 2.f));
            cell->addChild(name, 2, kNameTag);
        }
        if (engine::LabelTTF* value = engine::LabelTTF::create("", kRowFont, kRowTextSize * s)) {
            value->setScale(1.f / s);
            value->setColor(kBlack);
            value->setAnchorPoint(Point(1.f, 0.5f));
            value->setPosition(Point(width - 20.f, kRowHeight / 2.f));
            cell->addChild(value, 2, kValueTag);
        }
        if (Sprite* check = Sprite::create(kCheckPicture)) {
            check->setColor(kBlue);
            check->setScale(0.7f);
            check->setPosition(Point(width - 50.f, kRowHeight / 2.f));
            check->setVisible(false);
            cell->addChild(check, 3, kCheckTag);
        }
    }
    // The index is clamped so that it cannot read past kServiceNames: 5 would give row 1.
    const unsigned int row = idx < kRows ? idx : kRows - 1;
    if (auto* name = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(kNameTag))) name->setString(kServiceNames[row]);
    // A reused cell may still have the highlight colour or be part way through its fade, so the
    // background is set to white again.
    if (engine::Node* back = cell->getChildByTag(kBackgroundTag)) back->setColor(kWhite);
    // The check mark follows m_nChosen and not the cell, so a row built after a choice shows the
    // right state without showCheck.
    if (engine::Node* check = cell->getChildByTag(kCheckTag)) check->setVisible(static_cast<int>(row) == m_nChosen);
    return cell;
}

// Changes the mark only on a cell the table currently has; with no cell there is nothing to do, as
// tableCellAtIndex sets the mark when it builds the row.
void LeaderboardSelectionLayer::showCheck(unsigned int row, bool shown) {
    engine::TableViewCell* cell = m_pTable ? m_pTable->cellAtIndex(row) : nullptr;
    if (engine::Node* check = cell ? cell->getChildByTag(kCheckTag) : nullptr) check->setVisible(shown);
}

void LeaderboardSelectionLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (!cell || cell->getIdx() >= kRows) return;
    const int row = static_cast<int>(cell->getIdx());
    // Touching the chosen row again does not clear it, so a choice can be changed but not removed.
    if (row == m_nChosen) return;
    // The old row's mark goes off while m_nChosen still names it. The range test covers a stored
    // type that matches no row, in which case no mark was shown.
    if (m_nChosen >= 0 && m_nChosen < static_cast<int>(kRows)) showCheck(static_cast<unsigned int>(m_nChosen), false);
    showCheck(static_cast<unsigned int>(row), true);
    // The choice is only held here; willLeave is what stores it.
    m_nChosen = row;
}

void LeaderboardSelectionLayer::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) {
    engine::Node* back = cell ? cell->getChildByTag(kBackgroundTag) : nullptr;
    if (!back) return;
    // A fade still running from an earlier touch would go on changing the colour and wipe out the
    // highlight.
    back->stopAllActions();
    back->setColor(kHighlight);
}

void LeaderboardSelectionLayer::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
    engine::Node* back = cell ? cell->getChildByTag(kBackgroundTag) : nullptr;
    if (!back) return;
    back->stopAllActions();
    // The tint starts from whatever colour the background has now and ends at white, the colour
    // tableCellAtIndex gives it.
    back->runAction(engine::EaseSineOut::create(engine::TintTo::create(kUnhighlightDuration, 255, 255, 255)));
}

void LeaderboardSelectionLayer::willLeave() {
    // The comparison is with the choice at opening, not with each touch: going from row 0 to row 1
    // and back to 0 stores nothing, signs in nowhere and sends no event. The range tests also
    // protect the kSwitchValues lookup below.
    if (m_nChosen == m_nInitial || m_nChosen < 0 || m_nChosen >= static_cast<int>(kRows)) return;
    Sharer::shareApp()->shareUserData()->setLeaderboardType(static_cast<LeaderboardType>(m_nChosen));
    // Sign-in is started only on a change to the platform service, after the new type has been
    // set; the event below is sent for a change in either direction.
    if (m_nChosen == kLeaderboardTypeGameService) {
        if (Helper* helper = Sharer::shareApp()->shareHelper()) helper->gameCenterSignIn(false);
    }
    Analytics::event(kSwitchEvent, kSwitchValues[m_nChosen]);
}
