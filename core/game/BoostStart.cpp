// The boost start: the run's numbers follow a constant acceleration up to half a cell a frame and
// the same deceleration to rest, so a run covers the tiles bought within the row limit.
#include "core/game/BoostStart.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/app/Analytics.h"
#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/game/BoardTables.h"
#include "core/game/BoostBoard.h"
#include "core/game/GameLayer.h"
#include "core/game/GameMode.h"
#include "core/game/GameTileGuidLayer.h"
#include "core/ui/ChildLayout.h"
#include "core/ui/EaseSinExpOut.h"
#include "core/ui/PopupLayer.h"
#include "core/ui/ShakeAction.h"
#include "core/ui/SpriteButton.h"
#include "core/ui/SpriteFontLabel.h"
#include "core/util/ReportUtil.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"

using engine::Color3B;
using engine::LogLevel;
using engine::Node;
using engine::Point;
using engine::Sprite;

namespace {

// Sells two head starts on the board's start rows and drives the run that follows. offer() builds
// or reuses the two buttons, places them over tiles and decides on the guide; buy() takes the
// notes, fades the offer and starts the run through the BoostBoard owner. run() works out speed,
// braking point and ramp once, and frame() then moves the scroll node and calls the owner's steps,
// so a board can replace each of them. The steps share the speed and counting fields, which
// clear() sets back to zero.
constexpr const char* kUiFont = "SourceSansPro-Bold.ttf";
constexpr float kCountHeight = 0.16f;        // of the button's height, under its play mark
constexpr float kPricePadding = 10.f;
constexpr float kTipGap = 8.f;
constexpr float kTipMargin = 10.f;
// The fingertip of the guide's hand, as an anchor of its picture (it points left).
const Point kFingerTip(0.02f, 0.69f);

// Falls back to 1 without a view or with a scale of zero, because callers divide by the result.
float viewScaleX() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
}

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

UserData* userData() { return Sharer::shareApp()->shareUserData(); }

std::string localized(const std::string& key) {
    return Sharer::shareApp()->shareLocalizedString()->localizedStringForKey(key);
}

// The extent of a row laid out by alignChildrenHorizontallyWithPadding: the children side by
// side with the padding between them, as high as the highest.
engine::Size extentOf(const Node* row, float padding) {
    engine::Size extent;
    const auto& children = row->getChildren();
    for (const Node* child : children) {
        extent.width += child->getContentSize().width * child->getScaleX();
        extent.height = std::max(extent.height, child->getContentSize().height * child->getScaleY());
    }
    // The check matters: for an empty row size() - 1 would wrap round to a huge unsigned number.
    if (!children.empty()) extent.width += padding * static_cast<float>(children.size() - 1);
    return extent;
}

// Ends with Hide, so a node that went through it needs both its visibility and its opacity
// restored, as place() does.
engine::FiniteTimeAction* fadeAndHide() {
    return engine::Sequence::create(EaseSinExpOut::create(engine::FadeOut::create(0.25f)), engine::Hide::create());
}

void pulse(SpriteButton* button) {
    // The swing is relative to the scale at the time of the call, so the button must have its
    // final scale first: 0.5 swells to 0.55 and returns, one second a cycle, until the actions are
    // stopped.
    const float s = button->getScaleX();
    button->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(0.5f, 1.1f * s)),
                                 engine::EaseSineInOut::create(engine::ScaleTo::create(0.5f, s)))));
}

}  // namespace

BoostStart::Offer BoostStart::offerFor(int best) {
    Offer offer;
    // The limits join the fixed and the growing sizes without a jump: a best of 203 gives 50 tiles
    // and 204 gives 51; for the long one 201 gives 100 and 202 gives 101. A best of 1000 offers
    // 250 tiles for 750 notes and 500 tiles for 2500.
    offer.shortTiles = best < 204 ? 50 : best / 4;
    offer.longTiles = best < 202 ? 100 : best / 2;
    offer.shortPrice = 3 * offer.shortTiles;
    offer.longPrice = 5 * offer.longTiles;
    return offer;
}

BoostStart::Placement BoostStart::placementFor(int sceneMode, int subMode, int boardMode, int cols) {
    // Indices into the active tiles. With 4 columns they are 10 and 12 here, 14 and 16 in the next
    // case, 6 and 8 in the last. Counted in rows of cols, the first is column 2 of one row and the
    // second column 0 of the row after it, at any of the board's widths.
    Placement at{2 * (cols + 1), 3 * cols};
    if (subMode == 4 && boardMode != kGameModeArcadePlus) at = {3 * cols + 2, 4 * cols};
    if ((sceneMode == kGameModeArcade && subMode == 2) || (sceneMode == kGameModeRush && subMode == 1)) {
        at = {cols + 2, 2 * cols};
    }
    return at;
}

std::string BoostStart::fillCount(const std::string& format, int value) {
    // Replaces the first %d by hand rather than passing translated text to printf, so a
    // translation without the mark, or with a stray percent sign, comes through unharmed.
    const size_t at = format.find("%d");
    if (at == std::string::npos) return format;
    std::string out = format;
    out.replace(at, 2, std::to_string(value));
    return out;
}

BoostStart::BoostStart(GameLayer* board, BoostBoard* owner) : m_pBoard(board), m_pOwner(owner) {}

// The shake action is the one object retained here; the buttons live in holders that belong to the
// scroll node.
BoostStart::~BoostStart() { engine::safeRelease(m_pShake); }

// Doubles as the sign of a turned board: placeFinger() takes any value but 0 as turned. Without a
// start label the board counts as upright.
float BoostStart::startRotation() const {
    const engine::LabelTTF* start = m_pBoard->getStartLabel();
    return start ? start->getRotation() : 0.f;
}

Node* BoostStart::scoreBatch() const {
    SpriteFontLabel* score = m_pBoard->getScoreLabel();
    return score ? score->getParent() : nullptr;
}

// ---- the offer ----------------------------------------------------------------------------

SpriteButton* BoostStart::makeButton(const char* picture, int tiles, int price, engine::SEL_MenuHandler onBuy) {
    const float sx = viewScaleX();
    const float w = m_pBoard->getTileSize().width;
    SpriteButton* button = SpriteButton::create(picture, nullptr, nullptr);
    if (!button) {
        // Without the picture the button keeps its place as a plain square.
        engine::log(LogLevel::Warning, "board: boost picture %s missing; a plain button stands in", picture);
        button = SpriteButton::createWithTextures(m_pBoard->getTileTexture(), nullptr, nullptr);
        if (!button) return nullptr;
        button->setTextureRect(engine::Rect(0.f, 0.f, 0.6f * w, 0.6f * w));
        button->setColor(kTileColor[kTileColorYellow]);
    }
    button->setTouchRadius(100.f);
    button->setListner(m_pBoard, onBuy);
    button->setCascadeOpacityEnabled(true);
    const engine::Size size = button->getContentSize();
    // Text is made sx times larger and scaled back by 1 / sx, so it is drawn at the view's
    // resolution but keeps its design size: at sx 2 a size of 20 becomes 40, shown at half scale.
    if (engine::LabelTTF* count = engine::LabelTTF::create(std::to_string(tiles), kUiFont, 20.f * sx)) {
        count->setScale(1.f / sx);
        // Under the picture's play mark, which fills the middle of the disc.
        count->setPosition(Point(size.width / 2.f, kCountHeight * size.height));
        count->setRotation(startRotation());
        button->addChild(count, 1);
    }
    if (engine::LabelTTF* tip = engine::LabelTTF::create("", kUiFont, 30.f * sx)) {
        tip->setColor(kTileColor[kTileColorWhite]);
        tip->setScale(1.f / sx);
        tip->setVisible(false);
        tip->setPosition(Point(size.width / 2.f, -size.height / 2.f));
        button->addChild(tip, 1, kTagTip);
    }
    // The holder carries button and price as a pair, so place() can move, show and fade them
    // together. Cascading opacity passes the holder's opacity down to both.
    Node* holder = Node::create();
    holder->setCascadeOpacityEnabled(true);
    holder->addChild(button, 1);
    Node* row = Node::create();
    row->setCascadeOpacityEnabled(true);
    if (Sprite* note = Sprite::create("yin1_white.png")) {
        note->setScale(0.6f);
        row->addChild(note);
    }
    if (engine::LabelTTF* label = engine::LabelTTF::create(std::to_string(price), kUiFont, 30.f * sx)) {
        label->setScale(1.f / sx);
        row->addChild(label, 0, kTagPrice);
    }
    row->setRotation(startRotation());
    holder->addChild(row, 1, kTagPriceRow);
    m_pBoard->getScrollNode()->addChild(holder, 1);
    return button;
}

void BoostStart::place(SpriteButton* button, int index, int touchable, int tiles, int price) {
    const std::vector<Sprite*>& dealt = m_pBoard->getActiveTiles();
    // An index beyond the dealt tiles leaves the button as it was, neither moved nor enabled.
    if (index >= static_cast<int>(dealt.size())) return;
    const float w = m_pBoard->getTileSize().width;
    const float h = m_pBoard->getTileSize().height;
    Sprite* under = dealt[static_cast<size_t>(index)];
    Sprite* black = m_pBoard->getTouchableTile(touchable);
    // Puts a touchable tile under the button by trading tag, colour and opacity between two
    // sprites. The sprites keep their positions and their order in the active list, and the number
    // of tiles of each kind stays the same.
    if (black && black != under) {
        // Opacity too: a board may draw its white tiles fainter than its black ones.
        const int tag = under->getTag();
        const Color3B colour = under->getColor();
        const uint8_t opacity = under->getOpacity();
        under->setTag(black->getTag());
        under->setColor(black->getColor());
        under->setOpacity(black->getOpacity());
        black->setTag(tag);
        black->setColor(colour);
        black->setOpacity(opacity);
    }
    Node* holder = button->getParent();
    // A fade or pulse left from an earlier offer would go on changing the values set below, so the
    // actions are stopped first; the button and the price row get the same treatment.
    holder->stopAllActions();
    holder->setPosition(under->getPosition());
    holder->setVisible(true);
    holder->setOpacity(255);
    button->stopAllActions();
    button->setScale(h / GameLayer::kReferenceCellHeight);
    // The tag carries the number of tiles, which guide() reads for the tip's text.
    button->setTag(tiles);
    button->setColor(Color3B(255, 255, 255));
    button->setVisible(true);
    button->setOpacity(255);
    button->setEnabled(true);
    if (Node* row = holder->getChildByTag(kTagPriceRow)) {
        row->stopAllActions();
        row->setVisible(true);
        row->setOpacity(255);
        if (auto* label = dynamic_cast<engine::LabelTTF*>(row->getChildByTag(kTagPrice))) {
            label->setString(std::to_string(price));
        }
        // Laid out by what the note and the price measure now, so a longer price still sits in
        // its cell and under its button.
        row->setScale(1.f);
        alignChildrenHorizontallyWithPadding(row, kPricePadding);
        // The size is set by hand from the children, since placeTip() later reads the row's height
        // to find its lower edge.
        row->setContentSize(extentOf(row, kPricePadding));
        const float width = row->getContentSize().width;
        // Shrinks but never enlarges: in a cell 160 wide a row of 200 gets 140 / 200 = 0.7, while
        // a row of 100 stays at 1.
        row->setScale(width > 0.f ? std::min(1.f, (w - 20.f) / width) : 1.f);
    }
    // The button over its price, the pair centred on the tile.
    alignChildrenVerticallyWithPadding(holder, 25.f * h / GameLayer::kReferenceCellHeight);
}

void BoostStart::offer(int best, const std::string& modeName, engine::SEL_MenuHandler onBuy, const Placement& placement) {
    Analytics::event("is_flahs_show", std::map<std::string, std::string>{{"mode", modeName}});
    m_offer = offerFor(best);
    // Buttons are made once and reused by later offers; place() brings their price, scale and
    // state up to date.
    if (!m_pShortBoost) m_pShortBoost = makeButton("head_start.png", m_offer.shortTiles, m_offer.shortPrice, onBuy);
    if (!m_pLongBoost) m_pLongBoost = makeButton("head_start_super.png", m_offer.longTiles, m_offer.longPrice, onBuy);
    if (!m_pShortBoost || !m_pLongBoost) return;
    // Both are placed before guide() runs, because it reads the buttons' tags, positions and
    // scales.
    place(m_pShortBoost, placement.first, 1, m_offer.shortTiles, m_offer.shortPrice);
    place(m_pLongBoost, placement.second, 2, m_offer.longTiles, m_offer.longPrice);
    guide(best);
}

void BoostStart::guide(int best) {
    const int notes = userData()->getTilesCollected();
    SpriteButton* guided = nullptr;
    // A missing key reads as true, so the guide stays possible until dropGuide(true) has stored
    // false.
    if (best > kOfferBest && engine::UserDefault::getInstance()->getBoolForKey(GameTileGuidLayer::kFirstUseKey, true)) {
        if (notes >= m_offer.shortPrice) guided = m_pShortBoost;
        else if (notes >= m_offer.longPrice) guided = m_pLongBoost;
    }
    if (!guided) {
        for (SpriteButton* button : {m_pShortBoost, m_pLongBoost}) {
            // The buttons are reused, so a tip or finger from an earlier guided offer has to go.
            // Without a guide, each button the player can afford pulses.
            if (Node* tip = button->getChildByTag(kTagTip)) tip->setVisible(false);
            if (Node* finger = button->getChildByTag(kTagFinger)) button->removeChild(finger, true);
            const int price = button == m_pShortBoost ? m_offer.shortPrice : m_offer.longPrice;
            if (notes >= price) pulse(button);
        }
        return;
    }
    SpriteButton* other = guided == m_pShortBoost ? m_pLongBoost : m_pShortBoost;
    // Hides the other button together with its price; the next place() shows them again.
    if (other->getParent()) other->getParent()->setVisible(false);
    if (auto* tip = dynamic_cast<engine::LabelTTF*>(guided->getChildByTag(kTagTip))) {
        tip->setString(fillCount(localized("BoostStartTips"), guided->getTag()));
        tip->setVisible(true);
        // Comes after setString, because the tip is measured and fitted by its new text.
        placeTip(guided, tip);
    }
    if (!guided->getChildByTag(kTagFinger)) {
        if (Sprite* finger = Sprite::create("game_tile_guid_finger.png")) guided->addChild(finger, 2, kTagFinger);
    }
    if (auto* finger = dynamic_cast<Sprite*>(guided->getChildByTag(kTagFinger))) placeFinger(guided, finger);
    // Pulsing starts last, so tip and finger are laid out against the button at its resting scale.
    pulse(guided);
    addGuide(guided);
}

void BoostStart::placeTip(SpriteButton* button, engine::LabelTTF* tip) {
    Node* holder = button->getParent();
    Node* row = holder ? holder->getChildByTag(kTagPriceRow) : nullptr;
    if (!holder || !row) return;
    const float sx = viewScaleX();
    const float boardWidth = m_pBoard->getBoardNode()->getContentSize().width;
    const float buttonScale = button->getScaleY() > 0.f ? button->getScaleY() : 1.f;
    // As wide as the board allows, and read the same way up as the price.
    const float textWidth = tip->getContentSize().width * buttonScale;
    float scale = 1.f / sx;
    if (textWidth > 0.f) scale = std::min(scale, (boardWidth - 2.f * kTipMargin) / textWidth);
    tip->setScale(scale);
    tip->setRotation(row->getRotation());
    const float width = tip->getContentSize().width * scale * buttonScale;
    const float height = tip->getContentSize().height * scale * buttonScale;
    // Under the price, and inside the board even when the button stands in an outer column.
    const float below = row->getPositionY() - row->getContentSize().height * row->getScaleY() / 2.f;
    Point at(0.f, below - kTipGap - height / 2.f);
    const float x = holder->getPositionX();
    // Limits for the tip's offset from the holder that keep both ends 10 inside the board. With a
    // board of 640, a tip of 300 and the holder at 80, lo is 80 and hi is 400, so the offset
    // becomes 80 and the tip's left end lies at 10.
    const float lo = kTipMargin + width / 2.f - x;
    const float hi = boardWidth - kTipMargin - width / 2.f - x;
    // std::clamp is undefined when lo exceeds hi, which rounding can cause for a tip that just
    // fills the width; such a tip is centred on the board.
    at.x = lo > hi ? (boardWidth / 2.f - x) : std::clamp(0.f, lo, hi);
    // The position was worked out in the holder's space, while the tip hangs on the button, so it
    // is converted by way of world space.
    tip->setPosition(button->convertToNodeSpace(holder->convertToWorldSpace(at)));
}

void BoostStart::placeFinger(SpriteButton* button, Sprite* finger) {
    // The hand points at the button from the side that has room for it, thumb up even on a
    // turned board.
    const engine::Size size = button->getContentSize();
    const float boardWidth = m_pBoard->getBoardNode()->getContentSize().width;
    // A button in the right half gets the hand from its left, mirrored; otherwise the hand stands
    // on the right as drawn.
    const bool fromLeft = button->getParent() && button->getParent()->getPositionX() > boardWidth / 2.f;
    const bool turned = startRotation() != 0.f;
    finger->setFlipX(fromLeft);
    finger->setFlipY(turned);
    // The anchor is mirrored with the picture, for example from 0.02 to 0.98, so the fingertip
    // itself lands on the button whichever way the hand is turned.
    finger->setAnchorPoint(Point(fromLeft ? 1.f - kFingerTip.x : kFingerTip.x, turned ? 1.f - kFingerTip.y : kFingerTip.y));
    finger->setPosition(Point((fromLeft ? 0.1f : 0.9f) * size.width, 0.5f * size.height));
}

void BoostStart::addGuide(SpriteButton* guided) {
    Node* scroll = m_pBoard->getScrollNode();
    // One guide at a time: a layer already there stays with the window it has.
    if (scroll->getChildByTag(kTagBoostGuide)) return;
    GameTileGuidLayer* layer = GameTileGuidLayer::create();
    if (!layer) return;
    // The guide lies on the scroll node at its origin, so the cell's place there is its own.
    if (Node* holder = guided ? guided->getParent() : nullptr) {
        const engine::Size cell = m_pBoard->getTileSize();
        const Point at = holder->getPosition();
        layer->frameWindow(engine::Rect(at.x - cell.width / 2.f, at.y - cell.height / 2.f, cell.width, cell.height));
    }
    // Under the buttons (z 0), so the guided one stays bright; its "show" goes out as it comes.
    layer->doReport("show");
    scroll->addChild(layer, 0, kTagBoostGuide);
}

void BoostStart::dropGuide(bool used) {
    Node* scroll = m_pBoard->getScrollNode();
    Node* layer = scroll ? scroll->getChildByTag(kTagBoostGuide) : nullptr;
    if (!layer) return;
    // The first-use flag is spent only if a guide was on the board and was used; a guide dropped
    // unused may come again with a later offer.
    if (used) engine::UserDefault::getInstance()->setBoolForKey(GameTileGuidLayer::kFirstUseKey, false);
    scroll->removeChild(layer, true);
}

// Asking the short button is enough after fade() and clear(), since both disable the two buttons
// together.
bool BoostStart::isOffered() const { return m_pShortBoost && m_pShortBoost->isEnabled(); }

int BoostStart::tilesOf(int tool) const { return tool == kToolShort ? m_offer.shortTiles : tool == kToolLong ? m_offer.longTiles : 0; }

void BoostStart::fade(SpriteButton* except) {
    for (SpriteButton* button : {m_pShortBoost, m_pLongBoost}) {
        if (!button) continue;
        // Disabled at once, so a second touch during the fade cannot buy again.
        button->setEnabled(false);
        button->stopAllActions();
        if (Node* finger = button->getChildByTag(kTagFinger)) button->removeChild(finger, true);
        Node* holder = button->getParent();
        if (Node* price = holder ? holder->getChildByTag(kTagPriceRow) : nullptr) price->runAction(fadeAndHide());
        // The bought button keeps its opacity, as buy() sends it off with its own animation.
        if (button != except) button->runAction(fadeAndHide());
    }
}

void BoostStart::notEnoughNotes() {
    const int notes = userData()->getTilesCollected();
    // Both 0 and 1 take the singular wording. The English sentences serve as keys for the
    // translations.
    const std::string have = fillCount(localized(notes < 2 ? "You have %d note now." : "You have %d notes now."), notes);
    const std::string text = have + "\n" + localized("Play more rounds to collect more notes");
    const std::string title = localized("Not enough notes");
    const std::string ok = localized("OK");
    if (PopupLayer* box = PopupLayer::create(title.c_str(), text.c_str(), nullptr, ok.c_str())) box->show(0);
    ReportUtil::reportVidioAD(3, 1, 1);
}

int BoostStart::buy(engine::Ref* sender, const std::string& modeName) {
    SpriteButton* button = dynamic_cast<SpriteButton*>(sender);
    // Accepts no sender but the two offer buttons. A result of 0 means that nothing was bought and
    // no run started.
    if (!button || (button != m_pShortBoost && button != m_pLongBoost)) return 0;
    Analytics::event("is_flash_on", std::map<std::string, std::string>{{"mode", modeName}});
    const bool isShort = button == m_pShortBoost;
    const int price = isShort ? m_offer.shortPrice : m_offer.longPrice;
    // Each way out of this block returns before fade(), so after a failed payment the offer stays
    // open for another try.
    if (!userData()->useTilesCollected(price, true)) {
        if (NativeUtils::doAction(31) != 1) {
            notEnoughNotes();
            return 0;
        }
        if (!Sharer::hooks().createGiftDialog) {
            engine::log(LogLevel::Warning, "board: no gift dialog is wired; the boost is not bought");
            return 0;
        }
        engine::Scene* scene = runningScene();
        if (Node* dialog = Sharer::hooks().createGiftDialog(kGiftDialogKind); dialog && scene) {
            scene->addChild(dialog, kGiftDialogZOrder, kGiftDialogTag);
        }
        return 0;
    }

    NativeUtils::doAction(12);
    if (engine::LabelTTF* start = m_pBoard->getStartLabel()) start->runAction(fadeAndHide());
    const std::string click = isShort ? "click_short_boost_start" : "click_long_boost_start";
    auto* layer = dynamic_cast<GameTileGuidLayer*>(m_pBoard->getScrollNode()->getChildByTag(kTagBoostGuide));
    // The finger marks a purchase made through the guide. It must be looked for before fade(),
    // which removes it.
    if (layer && button->getChildByTag(kTagFinger)) {
        layer->doReport(click.c_str());
    } else {
        Analytics::event("may_boost_start_show", std::map<std::string, std::string>{{"click_type", click}});
    }
    fade(button);
    const Color3B tint(static_cast<uint8_t>(engine::Random::next() % 255), static_cast<uint8_t>(engine::Random::next() % 255),
                       static_cast<uint8_t>(engine::Random::next() % 255));
    // Has to follow fade(), which stops the button's actions. The button changes colour, flies up
    // by the board's height and hides after 0.35 seconds.
    button->runAction(engine::Sequence::create(
        engine::TintTo::create(0.1f, tint.r, tint.g, tint.b),
        engine::EaseSineIn::create(engine::MoveBy::create(0.25f, Point(0.f, m_pBoard->getBoardNode()->getContentSize().height))),
        engine::Hide::create()));
    const int tool = isShort ? kToolShort : kToolLong;
    // The run starts through the owner and not by calling run() here, so the board can apply its
    // own way of starting.
    m_pOwner->headStart(tilesOf(tool));
    return tool;
}

void BoostStart::clear() {
    // With speed and steps at zero nothing of the old run carries over. The buttons are kept,
    // hidden and disabled, until place() brings them back.
    m_fBoostAccel = m_fBoostSpeed = m_fBoostMaxSpeed = m_fBoostBrakeAt = 0.f;
    m_fExtraStep = m_fExtraScore = 0.f;
    m_nBoostRampRows = m_nBoostTiles = 0;
    stopShake();
    for (SpriteButton* button : {m_pShortBoost, m_pLongBoost}) {
        if (!button) continue;
        button->setEnabled(false);
        if (Node* holder = button->getParent()) holder->setVisible(false);
    }
}

// ---- a run --------------------------------------------------------------------------------

float BoostStart::run(int n, float u, float maxSpeed) {
    const float h = m_pBoard->getTileSize().height;
    // Speeds are distances per frame. The top speed is half a cell and each frame adds 0.15
    // percent of it, so reaching it from rest takes about 667 frames and 166.7 cells, a ramp of
    // 167 rows. The start speed u must be below v, because g is a divisor further down.
    const float v = 0.5f * h;
    const float a = v * 0.15f / 100.f;
    m_fCellHeight = h;
    m_fBoostMaxSpeed = v;
    m_fBoostSpeed = u;
    m_fBoostAccel = a;
    m_fExtraStep = 0.f;
    m_fExtraScore = 0.f;
    m_nBoostTiles = n;
    // Tiles beyond the limit add no distance; countHit() and extraFrame() add them to the counter
    // instead.
    const float d = h * static_cast<float>(std::min(n, m_nBoostLimit));
    // Distance to brake from the start speed to rest, and to reach the top speed.
    const float l = a / 2.f * (u / a) * (u / a);
    const float t = (v - u) / a;
    const float g = u * t + a / 2.f * t * t;
    // A long run speeds up over g, cruises, and brakes over g + l. If d is too short for that, the
    // speed peaks early: speeding up over x needs l + x to brake, so x is (d - l) / 2. From rest,
    // 100 cells brake at 50, while 400 within the limit brake at about 233.
    m_fBoostBrakeAt = d >= 2.f * g + l ? d - l - g : (d - l) / 2.f;
    m_nBoostRampRows = static_cast<int>(std::ceil(g / h));
    if (engine::Scene* scene = runningScene()) {
        if (Node* bar = scene->getChildByTag(kTagSubModeBar)) scene->removeChild(bar, true);
    }
    // Returns a speed between u and maxSpeed by the share of the ramp that the run covers: from
    // rest, 100 cells of a 166.7-cell ramp give 0.6 of maxSpeed, and a run of g or longer gives
    // all of it.
    return u + std::min(d / g, 1.f) * (maxSpeed - u);
}

void BoostStart::runAt(float speed, float maxSpeed, float accel) {
    // Takes the numbers as given, without a planned distance. With the braking point at 0,
    // speedStep() slows down as soon as the scroll node lies below 0.
    m_fBoostBrakeAt = 0.f;
    m_fExtraStep = m_fExtraScore = 0.f;
    m_nBoostRampRows = m_nBoostTiles = 0;
    m_fBoostSpeed = speed;
    m_fBoostMaxSpeed = maxSpeed;
    m_fBoostAccel = accel;
}

void BoostStart::frame() {
    Node* scroll = m_pBoard->getScrollNode();
    // The rows move by the speed of the last step before the owner changes it. isBoosting() is
    // asked afterwards, because that change may end the run, and a finished run must deal no more
    // rows.
    scroll->setPositionY(scroll->getPositionY() - m_fBoostSpeed);
    m_pOwner->headStartSpeed();
    m_pOwner->extraScore();
    if (m_pOwner->isBoosting()) m_pOwner->boostRows();
}

void BoostStart::speedStep() {
    const float old = m_fBoostSpeed;
    bool rest = false;
    // The scroll node's y falls as the run advances, so the braking point lies at minus the
    // distance worked out in run().
    if (m_pBoard->getScrollNode()->getPositionY() >= -m_fBoostBrakeAt) {
        m_fBoostSpeed = std::min(m_fBoostSpeed + m_fBoostAccel, m_fBoostMaxSpeed);
    } else {
        m_fBoostSpeed = std::max(m_fBoostSpeed - m_fBoostAccel, 0.f);
        // True just in the frame that brings the speed from above 0 to 0, so later frames at rest
        // do not report the end again.
        rest = old > 0.f && m_fBoostSpeed <= 0.f;
    }
    m_pOwner->shakeScore(old);
    if (rest) m_pOwner->headStartEnded();
}

bool BoostStart::countHit(int before, int& counter) {
    const int n = m_nBoostTiles;
    if (n <= m_nBoostLimit) return false;
    const int r = m_nBoostRampRows;
    const int q = before;
    const int k = counter;
    // This hit carries the counter over the end of the ramp. With a limit of 500, 1000 tiles and a
    // ramp of 167, a counter of 168 leaves 165 rows for 665 tiles; at half a cell a frame that is
    // 330 frames, so about 2.015 tiles are added in each.
    if (q <= r && r < k) {
        // The rows left after the ramp at top speed have to count the tiles beyond the limit too.
        const float rows = static_cast<float>(m_nBoostLimit - (r + k));
        if (rows > 0.f && m_fBoostSpeed > 0.f) {
            m_fExtraStep = static_cast<float>(n - (r + k)) / (rows * m_fCellHeight / m_fBoostSpeed);
            m_fExtraScore = static_cast<float>(k);
        }
        return false;
    }
    if (m_fExtraStep > 0.f && n - q < r && n - k <= r) {
        // Near the end the counter is set to a fixed value and the extra steps stop, leaving the
        // rest to the braking rows: 1000 tiles with a ramp of 167 give 834. True tells the caller
        // that the counter was rewritten.
        counter = n - r + 1;
        m_fExtraStep = 0.f;
        return true;
    }
    return false;
}

bool BoostStart::extraFrame(int& counter) {
    if (m_fExtraStep <= 0.f) return false;
    // The fraction is kept in the float and cut only for the counter, so steps of 2.015 from 168
    // show 170, then 172, without losing the remainder. The counter is overwritten, not added to.
    m_fExtraScore += m_fExtraStep;
    counter = static_cast<int>(m_fExtraScore);
    return true;
}

void BoostStart::stopShake() {
    if (!m_pShake) return;
    // The action is stopped on its node before the reference taken in shake() is given up; that
    // reference goes even if the score label no longer exists.
    if (Node* batch = scoreBatch()) batch->stopAction(m_pShake);
    engine::safeRelease(m_pShake);
}

void BoostStart::shake(float old) {
    Node* batch = scoreBatch();
    if (!batch || m_fBoostMaxSpeed <= 0.f || old == m_fBoostSpeed) return;
    const float c = m_fBoostSpeed / m_fBoostMaxSpeed;
    const float was = old / m_fBoostMaxSpeed;
    // Restarts the shake only when the speed enters another tenth of the top speed: 0.34 to 0.36
    // changes nothing, 0.39 to 0.41 does. Restarting on every frame would keep cutting the shake
    // short.
    if (static_cast<int>(c * 10.f) == static_cast<int>(was * 10.f)) return;
    stopShake();
    if (c < 0.2f) {
        // A shake can be stopped off centre, so below a fifth of the top speed the score is put
        // back in its place.
        batch->setPosition(Point(0.f, 0.f));
        return;
    }
    ShakeAction* action = ShakeAction::create(0.25f, Point(10.f * c, -10.f * c));
    if (!action) return;
    // Retained so that stopShake() can still name this action later. The swing grows with the
    // speed, 5 units at half the top speed.
    engine::assignRetained(m_pShake, static_cast<engine::Action*>(engine::RepeatForever::create(action)));
    batch->runAction(m_pShake);
}
