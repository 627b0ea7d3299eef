// The endless board: the scroll runs per frame, not per second, so a run replays exactly.
#include "core/game/GameArcade.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/app/Analytics.h"
#include "core/app/LocalizedString.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/game/BoardHooks.h"
#include "core/game/BoardTables.h"
#include "core/game/GameDelegate.h"
#include "core/game/GameTileGuidLayer.h"
#include "core/game/StarsNode.h"
#include "core/ui/ChildLayout.h"
#include "core/ui/EaseSinExpOut.h"
#include "core/util/ReportUtil.h"
#include "core/ui/PopupLayer.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/ShakeAction.h"
#include "core/ui/SpriteButton.h"
#include "core/ui/SpriteFontLabel.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/GLView.h"
#include "engine/scene/ParticleSnow.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/LabelTTF.h"

using engine::Color3B;
using engine::LogLevel;
using engine::Node;
using engine::Point;
using engine::Sprite;

namespace {

constexpr const char* kFirstBoostKey = "is_first_use_boost_start";
constexpr const char* kUiFont = "SourceSansPro-Bold.ttf";
constexpr int kTagFinger = 102;
constexpr int kTagPriceRow = 110;
constexpr int kTagPrice = 108;
constexpr int kTagTip = 116;
constexpr float kCountHeight = 0.16f;        // of the button's height, under its play mark
constexpr float kPricePadding = 10.f;
constexpr float kTipGap = 8.f;
constexpr float kTipMargin = 10.f;
// The fingertip of the guide's hand, as an anchor of its picture (it points left).
const Point kFingerTip(0.02f, 0.69f);
constexpr const char* kTreePicture = "game_tag_tree.png";
constexpr const char* kSantaPicture = "game_tag_santaclaus.png";
constexpr const char* kSnowmanPicture = "game_tag_snowman.png";
constexpr const char* kSnowShow = "game_tag_show_snow.png";
constexpr const char* kGiftShow = "game_tag_show_gift.png";
constexpr const char* kBellShow = "game_tag_show_bell.png";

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
    if (!children.empty()) extent.width += padding * static_cast<float>(children.size() - 1);
    return extent;
}

engine::FiniteTimeAction* fadeAndHide() {
    return engine::Sequence::create(EaseSinExpOut::create(engine::FadeOut::create(0.25f)), engine::Hide::create());
}

}  // namespace

GameArcade::BoostOffer GameArcade::boostOfferFor(int best) {
    BoostOffer offer;
    offer.shortTiles = best < 204 ? 50 : best / 4;
    offer.longTiles = best < 202 ? 100 : best / 2;
    offer.shortPrice = 3 * offer.shortTiles;
    offer.longPrice = 5 * offer.longTiles;
    return offer;
}

std::string GameArcade::fillCount(const std::string& format, int value) {
    const size_t at = format.find("%d");
    if (at == std::string::npos) return format;
    std::string out = format;
    out.replace(at, 2, std::to_string(value));
    return out;
}

GameArcade::GameArcade(int subMode, int arcadeMode) : GameLayer(subMode), m_nArcadeMode(arcadeMode) {}

GameArcade::~GameArcade() {
    engine::safeRelease(m_pShake);
    for (std::vector<SpriteButton*>& pool : m_giftPools) {
        for (SpriteButton* gift : pool) gift->release();
    }
}

bool GameArcade::init() {
    if (!GameLayer::init()) return false;
    switch (m_nSubMode) {
        case kSubModeFaster:
            m_fStartSpeed = 20.f;
            m_fMaxSpeed = 30.f;
            m_fAccel = 0.01f;
            break;
        case kSubModeReverse:
            m_pBoard->setRotation(180.f);
            if (m_pStartLabel) m_pStartLabel->setRotation(180.f);
            m_fMaxSpeed = 25.f;
            m_fAccel = 0.0025f;
            break;
        case 3:
        case 4:
            m_fStartSpeed = 16.5f;
            m_fMaxSpeed = 27.5f;
            break;
        default:
            m_fMaxSpeed = 25.f;
            break;
    }
    scaleSpeedsToCell();
    if (m_pProgressBar) m_pProgressBar->setVisible(false);
    m_nRepeatLimit = 2;
    m_giftPools.assign(3, {});
    return true;
}

void GameArcade::scaleSpeedsToCell() {
    const float f = cellSpeedFactor();
    m_fStartSpeed *= f;
    m_fMaxSpeed *= f;
    m_fAccel *= f;
}

int GameArcade::bestScore() const {
    const std::string key = GameDelegate::getInstance()->getKeyBest(sceneMode(), m_nSubMode);
    if (key.empty()) return 0;
    return engine::UserDefault::getInstance()->getIntegerForKey(key, 0);
}

void GameArcade::showScore() {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", m_nTilesHit);
    setScoreText(text);
    if (m_pScoreShadow) m_pScoreShadow->setString(text);
}

// ---- a game -------------------------------------------------------------------------------

void GameArcade::reload() {
    unschedule(schedule_selector(GameArcade::scroll));
    unschedule(schedule_selector(GameArcade::headStartScroll));
    GameLayer::reload();
    setScoreText("00");
    if (m_pScoreShadow) m_pScoreShadow->setString("00");
    m_bBoosting = false;
    m_fBoostAccel = m_fBoostSpeed = m_fBoostMaxSpeed = m_fBoostBrakeAt = 0.f;
    m_fExtraStep = m_fExtraScore = 0.f;
    m_nBoostRampRows = m_nBoostTiles = 0;
    m_fCatchUpSpeed = 0.f;
    m_fSpeed = 0.f;
    m_nToolUse = 0;
    if (m_pShake) {
        if (m_pScoreLabel && m_pScoreLabel->getParent()) m_pScoreLabel->getParent()->stopAction(m_pShake);
        engine::safeRelease(m_pShake);
    }
    for (SpriteButton* button : {m_pShortBoost, m_pLongBoost}) {
        if (!button) continue;
        button->setEnabled(false);
        if (Node* holder = button->getParent()) holder->setVisible(false);
    }
    const int best = bestScore();
    if (best > kBoostOfferBest && !m_bFestival) initHeadStart(best);
    if (sceneMode() == kGameModeArcade && m_nSubMode == 0) showStarRating();
    startXmasShow(0.f);
}

void GameArcade::showStarRating() {
    if (auto* stars = dynamic_cast<StarsNode*>(getChildByTag(kTagStarRating))) {
        stars->resetStars();
        return;
    }
    const engine::Size size = getContentSize();
    if (StarsNode* stars = StarsNode::create(StarsNode::kKindRound)) {
        stars->setPosition(Point(0.3f * size.width, 0.88f * size.height));
        addChild(stars, 20, kTagStarRating);
    }
}

void GameArcade::start() {
    if (m_bBoosting) return;
    GameLayer::start();
    schedule(schedule_selector(GameArcade::scroll));
    m_fSpeed = m_fStartSpeed;
    Analytics::event("may_boost_start_show", std::map<std::string, std::string>{{"click_type", "normal_click"}});
    if (m_pShortBoost && m_pShortBoost->isEnabled()) fadeBoostButtons(nullptr);
    if (Node* guide = m_pScroll->getChildByTag(kTagBoostGuide)) {
        engine::UserDefault::getInstance()->setBoolForKey(kFirstBoostKey, false);
        m_pScroll->removeChild(guide, true);
    }
}

void GameArcade::fadeBoostButtons(SpriteButton* except) {
    for (SpriteButton* button : {m_pShortBoost, m_pLongBoost}) {
        if (!button) continue;
        button->setEnabled(false);
        button->stopAllActions();
        if (Node* finger = button->getChildByTag(kTagFinger)) button->removeChild(finger, true);
        Node* holder = button->getParent();
        if (Node* price = holder ? holder->getChildByTag(kTagPriceRow) : nullptr) price->runAction(fadeAndHide());
        if (button != except) button->runAction(fadeAndHide());
    }
}

void GameArcade::recycleHeadRow() {
    const float h = m_tileSize.height;
    if (m_activeTiles.empty() || convert(m_activeTiles.front()->getPosition()).y + 2.5f * h >= 0.f) return;
    for (int i = 0; i < kCols && !m_activeTiles.empty(); ++i) {
        Sprite* tile = m_activeTiles.front();
        m_festivalGifts.erase(tile);
        recycleTile(tile);
    }
}

void GameArcade::dealRows() { dealRowsToTop(); }

void GameArcade::scroll(float) {
    m_pScroll->setPositionY(m_pScroll->getPositionY() - m_fSpeed);
    m_fSpeed = std::min(m_fSpeed + m_fAccel, m_fMaxSpeed);

    // One step a frame, so the speed climbs back over frames; it stops at the target or the cap.
    if (m_fCatchUpSpeed > 0.f && m_fSpeed > m_fStartSpeed) {
        if (m_fSpeed < m_fCatchUpSpeed) m_fSpeed = std::min(m_fSpeed + 5.f * m_fAccel, m_fMaxSpeed);
        if (m_fSpeed >= m_fCatchUpSpeed || m_fSpeed >= m_fMaxSpeed) m_fCatchUpSpeed = 0.f;
    }

    recycleHeadRow();

    const float h = m_tileSize.height;
    const size_t cols = static_cast<size_t>(kCols);
    if (m_activeTiles.size() >= cols) {
        size_t row = 0;
        if (convert(m_activeTiles[0]->getPosition()).y + 1.5f * h < 0.f) row = cols;
        if (row + cols <= m_activeTiles.size() && convert(m_activeTiles[row]->getPosition()).y + 0.5f * h < 0.f) {
            for (size_t i = row; i < row + cols; ++i) {
                if (isTouchable(m_activeTiles[i])) {
                    miss(m_activeTiles[i]);
                    return;
                }
            }
        }
    }
    dealRows();
}

void GameArcade::miss(Sprite* tile) {
    m_missColor = tile->getColor();
    flashMissedTile(tile);
    back(tile);
    unscheduleAllSelectors();
    setTouchEnabled(false);
}

void GameArcade::back(Sprite* tile) { slideBackThenEnd(tile); }

void GameArcade::end(Node* node) {
    if (Node* guide = m_pScroll->getChildByTag(kTagBoostGuide)) m_pScroll->removeChild(guide, true);
    Sprite* tile = dynamic_cast<Sprite*>(node);
    if (!tile) return;
    if (tile->getTag() != kTileWhite && convert(tile->getPosition()).y < 1.5f * m_tileSize.height) {
        getScheduler()->pauseTarget(this);
        setTouchEnabled(false);
        back(tile);
        return;
    }
    if (tile->getTag() != kTileBlack) {
        GameLayer::end(node);
    } else {
        end(tile->getPosition(), m_missColor);
    }
}

void GameArcade::preEnd(GameOverDef& record) {
    // A board that skips the Play On panel by its own rule (the dress board) keeps skipping it.
    record.skipPlayOn = record.skipPlayOn || (userData()->getIsXmasShow() && m_bFestival);
    const int party = BoardHooks::services().partyItem ? BoardHooks::services().partyItem() : -1;
    record.ownResult = m_nArcadeMode == kGameModeArcadePlus && party >= 0 && party == m_nSubMode;
    const float height = m_pBoard->getContentSize().height;
    record.speed = height > 0.f ? m_fSpeed / 0.016f / height : 0.f;
}

void GameArcade::save(Node* panel) {
    m_fCatchUpSpeed = m_fSpeed;
    GameLayer::save(panel);
    resetXmasUsedItems();
}

void GameArcade::resume(engine::Ref*) {
    if (!m_bStarted || !m_bPaused || m_bEnded) return;
    if (liftLowestBlackTile()) return;     // the player's touch on it goes on
    // Every dealt black tile is hit and rows are dealt only while the board moves: no touch
    // could ever go on, so the board goes on by itself.
    GameLayer::resume();
}

bool GameArcade::onTouchBegan(engine::Touch* finger) {
    if (m_bBoosting) return false;
    return GameLayer::onTouchBegan(finger);
}

void GameArcade::touch(Sprite* tile) {
    const int before = m_nTilesHit;
    GameLayer::touch(tile);
    if (m_bBoosting && m_fExtraStep > 0.f) {
        m_nTilesHit -= 1;
    } else {
        showScore();
        if (m_nSubMode == 0) {
            if (auto* stars = dynamic_cast<StarsNode*>(getChildByTag(kTagStarRating))) {
                stars->showAction(1, m_pScoreLabel, m_pScoreShadow, m_nTilesHit);
            }
        }
    }
    const int n = m_nBoostTiles;
    if (!m_bBoosting || n <= kBoostRowLimit) return;
    const int r = m_nBoostRampRows;
    const int q = before;
    const int k = m_nTilesHit;
    if (q <= r && r < k) {
        const float rows = static_cast<float>(kBoostRowLimit - (r + k));
        if (rows > 0.f && m_fBoostSpeed > 0.f) {
            m_fExtraStep = static_cast<float>(n - (r + k)) / (rows * m_tileSize.height / m_fBoostSpeed);
            m_fExtraScore = static_cast<float>(k);
        }
    } else if (m_fExtraStep > 0.f && n - q < r && n - k <= r) {
        m_nTilesHit = n - r + 1;
        m_fExtraStep = 0.f;
        showScore();
    }
}

void GameArcade::touchAfter(Sprite* tile) {
    auto it = m_festivalGifts.find(tile);
    if (it == m_festivalGifts.end()) return;
    SpriteButton* gift = it->second;
    switch (gift ? gift->getTag() : -1) {
        case 2: hitTestSnow(gift); break;
        case 1: hitTestSan(gift); break;
        case 0: hitTestTree(gift); break;
        default: break;
    }
    if (gift) gift->setTag(kUsedGiftTag);
    m_festivalGifts.erase(it);
}

// ---- boost start --------------------------------------------------------------------------

void GameArcade::initHeadStart(int best) {
    GameDelegate* modes = GameDelegate::getInstance();
    const int mode = sceneMode();
    const std::string name = m_bFestival ? std::string("HappyNewYear-Normal")
                                         : GameDelegate::getHomeMenuLabel(mode) + "-" + modes->getSubModeName(mode, m_nSubMode);
    Analytics::event("is_flahs_show", std::map<std::string, std::string>{{"mode", name}});
    m_offer = boostOfferFor(best);

    const float sx = viewScaleX();
    const float w = m_tileSize.width;
    const float h = m_tileSize.height;
    auto makeButton = [&](const char* picture, int tiles, int price) -> SpriteButton* {
        SpriteButton* button = SpriteButton::create(picture, nullptr, nullptr);
        if (!button) {
            // Without the picture the button keeps its place as a plain square.
            engine::log(LogLevel::Warning, "board: boost picture %s missing; a plain button stands in", picture);
            button = SpriteButton::createWithTextures(m_pTileTexture, nullptr, nullptr);
            if (!button) return nullptr;
            button->setTextureRect(engine::Rect(0.f, 0.f, 0.6f * w, 0.6f * w));
            button->setColor(kTileColor[kTileColorYellow]);
        }
        button->setTouchRadius(100.f);
        button->setListner(this, menu_selector(GameArcade::headStart));
        button->setCascadeOpacityEnabled(true);
        const engine::Size size = button->getContentSize();
        if (engine::LabelTTF* count = engine::LabelTTF::create(std::to_string(tiles), kUiFont, 20.f * sx)) {
            count->setScale(1.f / sx);
            // Under the picture's play mark, which fills the middle of the disc.
            count->setPosition(Point(size.width / 2.f, kCountHeight * size.height));
            count->setRotation(m_pStartLabel ? m_pStartLabel->getRotation() : 0.f);
            button->addChild(count, 1);
        }
        if (engine::LabelTTF* tip = engine::LabelTTF::create("", kUiFont, 30.f * sx)) {
            tip->setColor(kTileColor[kTileColorWhite]);
            tip->setScale(1.f / sx);
            tip->setVisible(false);
            tip->setPosition(Point(size.width / 2.f, -size.height / 2.f));
            button->addChild(tip, 1, kTagTip);
        }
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
        row->setRotation(m_pStartLabel ? m_pStartLabel->getRotation() : 0.f);
        holder->addChild(row, 1, kTagPriceRow);
        m_pScroll->addChild(holder, 1);
        return button;
    };
    if (!m_pShortBoost) m_pShortBoost = makeButton("head_start.png", m_offer.shortTiles, m_offer.shortPrice);
    if (!m_pLongBoost) m_pLongBoost = makeButton("head_start_super.png", m_offer.longTiles, m_offer.longPrice);
    if (!m_pShortBoost || !m_pLongBoost) return;

    const int c = kCols;
    int first = 2 * (c + 1);
    int second = 3 * c;
    if (m_nSubMode == 4 && m_nArcadeMode != kGameModeArcadePlus) {
        first = 3 * c + 2;
        second = 4 * c;
    }
    if ((mode == kGameModeArcade && m_nSubMode == 2) || (mode == kGameModeRush && m_nSubMode == 1)) {
        first = c + 2;
        second = 2 * c;
    }
    const struct {
        SpriteButton* button;
        int index;
        int touchable;
        int tiles;
        int price;
    } places[2] = {{m_pShortBoost, first, 1, m_offer.shortTiles, m_offer.shortPrice},
                   {m_pLongBoost, second, 2, m_offer.longTiles, m_offer.longPrice}};
    for (const auto& place : places) {
        if (place.index >= static_cast<int>(m_activeTiles.size())) continue;
        Sprite* under = m_activeTiles[static_cast<size_t>(place.index)];
        Sprite* black = getTouchableTile(place.touchable);
        if (black && black != under) {
            const int tag = under->getTag();
            const Color3B colour = under->getColor();
            under->setTag(black->getTag());
            under->setColor(black->getColor());
            black->setTag(tag);
            black->setColor(colour);
        }
        SpriteButton* button = place.button;
        Node* holder = button->getParent();
        holder->stopAllActions();
        holder->setPosition(under->getPosition());
        holder->setVisible(true);
        holder->setOpacity(255);
        button->stopAllActions();
        button->setScale(h / kReferenceCellHeight);
        button->setTag(place.tiles);
        button->setColor(Color3B(255, 255, 255));
        button->setVisible(true);
        button->setOpacity(255);
        button->setEnabled(true);
        if (Node* row = holder->getChildByTag(kTagPriceRow)) {
            row->stopAllActions();
            row->setVisible(true);
            row->setOpacity(255);
            if (auto* label = dynamic_cast<engine::LabelTTF*>(row->getChildByTag(kTagPrice))) {
                label->setString(std::to_string(place.price));
            }
            // Laid out by what the note and the price measure now, so a longer price still
            // sits in its cell and under its button.
            row->setScale(1.f);
            alignChildrenHorizontallyWithPadding(row, kPricePadding);
            row->setContentSize(extentOf(row, kPricePadding));
            const float width = row->getContentSize().width;
            row->setScale(width > 0.f ? std::min(1.f, (w - 20.f) / width) : 1.f);
        }
        // The button over its price, the pair centred on the tile.
        alignChildrenVerticallyWithPadding(holder, 25.f * h / kReferenceCellHeight);
    }

    const int notes = userData()->getTilesCollected();
    auto pulse = [](SpriteButton* button) {
        const float s = button->getScaleX();
        button->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::ScaleTo::create(0.5f, 1.1f * s)),
            engine::EaseSineInOut::create(engine::ScaleTo::create(0.5f, s)))));
    };
    const bool firstUse = engine::UserDefault::getInstance()->getBoolForKey(kFirstBoostKey, true);
    SpriteButton* guided = nullptr;
    if (firstUse) {
        if (notes >= m_offer.shortPrice) guided = m_pShortBoost;
        else if (notes >= m_offer.longPrice) guided = m_pLongBoost;
    }
    if (!guided) {
        for (SpriteButton* button : {m_pShortBoost, m_pLongBoost}) {
            if (Node* tip = button->getChildByTag(kTagTip)) tip->setVisible(false);
            if (Node* finger = button->getChildByTag(kTagFinger)) button->removeChild(finger, true);
            const int price = button == m_pShortBoost ? m_offer.shortPrice : m_offer.longPrice;
            if (notes >= price) pulse(button);
        }
        return;
    }
    SpriteButton* other = guided == m_pShortBoost ? m_pLongBoost : m_pShortBoost;
    if (other->getParent()) other->getParent()->setVisible(false);
    if (auto* tip = dynamic_cast<engine::LabelTTF*>(guided->getChildByTag(kTagTip))) {
        tip->setString(fillCount(localized("BoostStartTips"), guided->getTag()));
        tip->setVisible(true);
        placeBoostTip(guided, tip);
    }
    if (!guided->getChildByTag(kTagFinger)) {
        if (Sprite* finger = Sprite::create("game_tile_guid_finger.png")) guided->addChild(finger, 2, kTagFinger);
    }
    if (auto* finger = dynamic_cast<Sprite*>(guided->getChildByTag(kTagFinger))) placeBoostFinger(guided, finger);
    pulse(guided);
    addBoostGuide();
}

void GameArcade::placeBoostTip(SpriteButton* button, engine::LabelTTF* tip) {
    Node* holder = button->getParent();
    Node* row = holder ? holder->getChildByTag(kTagPriceRow) : nullptr;
    if (!holder || !row) return;
    const float sx = viewScaleX();
    const float boardWidth = m_pBoard->getContentSize().width;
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
    const float lo = kTipMargin + width / 2.f - x;
    const float hi = boardWidth - kTipMargin - width / 2.f - x;
    at.x = lo > hi ? (boardWidth / 2.f - x) : std::clamp(0.f, lo, hi);
    tip->setPosition(button->convertToNodeSpace(holder->convertToWorldSpace(at)));
}

void GameArcade::placeBoostFinger(SpriteButton* button, Sprite* finger) {
    // The hand points at the button from the side that has room for it, thumb up even on a
    // turned board.
    const engine::Size size = button->getContentSize();
    const bool fromLeft = button->getParent() && button->getParent()->getPositionX() > m_pBoard->getContentSize().width / 2.f;
    const bool turned = m_pStartLabel && m_pStartLabel->getRotation() != 0.f;
    finger->setFlipX(fromLeft);
    finger->setFlipY(turned);
    finger->setAnchorPoint(Point(fromLeft ? 1.f - kFingerTip.x : kFingerTip.x, turned ? 1.f - kFingerTip.y : kFingerTip.y));
    finger->setPosition(Point((fromLeft ? 0.1f : 0.9f) * size.width, 0.5f * size.height));
}

void GameArcade::addBoostGuide() {
    if (m_pScroll->getChildByTag(kTagBoostGuide)) return;
    GameTileGuidLayer* guide = GameTileGuidLayer::create();
    if (!guide) return;
    // Under the buttons (z 0), so the guided one stays bright; its "show" goes out as it comes.
    guide->doReport("show");
    m_pScroll->addChild(guide, 0, kTagBoostGuide);
}

void GameArcade::headStart(engine::Ref* sender) {
    if (m_bStarted || m_bBoosting) return;
    SpriteButton* button = dynamic_cast<SpriteButton*>(sender);
    if (!button || (button != m_pShortBoost && button != m_pLongBoost)) return;
    GameDelegate* modes = GameDelegate::getInstance();
    const int mode = sceneMode();
    Analytics::event("is_flash_on", std::map<std::string, std::string>{
                                        {"mode", GameDelegate::getHomeMenuLabel(mode) + "-" + modes->getSubModeName(mode, m_nSubMode)}});
    const bool isShort = button == m_pShortBoost;
    const int price = isShort ? m_offer.shortPrice : m_offer.longPrice;
    if (!userData()->useTilesCollected(price, true)) {
        engine::Scene* scene = runningScene();
        if (NativeUtils::doAction(31) == 1) {
            if (!Sharer::hooks().createGiftDialog) {
                engine::log(LogLevel::Warning, "board: no gift dialog is wired; the boost is not bought");
                return;
            }
            if (Node* dialog = Sharer::hooks().createGiftDialog(kGiftDialogKind); dialog && scene) {
                scene->addChild(dialog, kGiftDialogZOrder, kGiftDialogTag);
            }
            return;
        }
        const int notes = userData()->getTilesCollected();
        const std::string have = fillCount(localized(notes < 2 ? "You have %d note now." : "You have %d notes now."), notes);
        const std::string text = have + "\n" + localized("Play more rounds to collect more notes");
        const std::string title = localized("Not enough notes");
        const std::string ok = localized("OK");
        if (PopupLayer* box = PopupLayer::create(title.c_str(), text.c_str(), nullptr, ok.c_str())) box->show(0);
        ReportUtil::reportVidioAD(3, 1, 1);
        return;
    }

    NativeUtils::doAction(12);
    if (m_pStartLabel) m_pStartLabel->runAction(fadeAndHide());
    const std::string click = isShort ? "click_short_boost_start" : "click_long_boost_start";
    auto* guide = dynamic_cast<GameTileGuidLayer*>(m_pScroll->getChildByTag(kTagBoostGuide));
    if (guide && button->getChildByTag(kTagFinger)) {
        guide->doReport(click.c_str());
    } else {
        Analytics::event("may_boost_start_show", std::map<std::string, std::string>{{"click_type", click}});
    }
    const int tiles = button->getTag();
    fadeBoostButtons(button);
    const Color3B tint(static_cast<uint8_t>(engine::Random::next() % 255), static_cast<uint8_t>(engine::Random::next() % 255),
                       static_cast<uint8_t>(engine::Random::next() % 255));
    button->runAction(engine::Sequence::create(
        engine::TintTo::create(0.1f, tint.r, tint.g, tint.b),
        engine::EaseSineIn::create(engine::MoveBy::create(0.25f, Point(0.f, m_pBoard->getContentSize().height))),
        engine::Hide::create()));
    m_nToolUse = isShort ? 1 : 2;
    headStart(tiles);
}

void GameArcade::headStart(int n) {
    if (m_bBoosting) return;
    m_bBoosting = true;
    const float h = m_tileSize.height;
    const float v = 0.5f * h;
    const float u = m_fStartSpeed;
    const float a = v * 0.15f / 100.f;
    m_fBoostMaxSpeed = v;
    m_fBoostSpeed = u;
    m_fBoostAccel = a;
    m_fExtraStep = 0.f;
    m_nBoostTiles = n;
    const float d = h * static_cast<float>(std::min(n, m_nBoostLimit));
    const float l = a / 2.f * (u / a) * (u / a);
    const float t = (v - u) / a;
    const float g = u * t + a / 2.f * t * t;
    m_fBoostBrakeAt = d >= 2.f * g + l ? d - l - g : (d - l) / 2.f;
    m_nBoostRampRows = static_cast<int>(std::ceil(g / h));
    m_fCatchUpSpeed = u + std::min(d / g, 1.f) * (m_fMaxSpeed - u);
    schedule(schedule_selector(GameArcade::headStartScroll));
    if (engine::Scene* scene = runningScene()) {
        if (Node* bar = scene->getChildByTag(kTagSubModeBar)) scene->removeChild(bar, true);
    }
}

void GameArcade::headStartScroll(float) {
    m_pScroll->setPositionY(m_pScroll->getPositionY() - m_fBoostSpeed);
    headStartSpeed();
    extraScore();
    if (!m_bBoosting) return;
    recycleHeadRow();
    const float h = m_tileSize.height;
    const size_t cols = static_cast<size_t>(kCols);
    for (size_t row = 0; row + cols <= m_activeTiles.size(); row += cols) {
        if (convert(m_activeTiles[row]->getPosition()).y >= 1.5f * h) break;
        int played = 0;
        std::vector<Sprite*> tiles(m_activeTiles.begin() + static_cast<long>(row),
                                   m_activeTiles.begin() + static_cast<long>(row + cols));
        for (Sprite* tile : tiles) {
            if (!isTouchable(tile)) continue;
            touch(tile);
            if (played++ > 0) m_nTilesHit -= 1;
        }
    }
    dealRows();
}

void GameArcade::headStartSpeed() {
    const float old = m_fBoostSpeed;
    if (m_pScroll->getPositionY() >= -m_fBoostBrakeAt) {
        m_fBoostSpeed = std::min(m_fBoostSpeed + m_fBoostAccel, m_fBoostMaxSpeed);
    } else {
        m_fBoostSpeed = std::max(m_fBoostSpeed - m_fBoostAccel, 0.f);
        if (old > 0.f && m_fBoostSpeed <= 0.f) {
            shakeScore(old);
            headStartEnded();
            return;
        }
    }
    shakeScore(old);
}

void GameArcade::headStartEnded() {
    schedule(schedule_selector(GameArcade::scroll));
    m_fSpeed = 0.f;
    unschedule(schedule_selector(GameArcade::headStartScroll));
    m_bBoosting = false;
    popupStart();
}

void GameArcade::extraScore() {
    if (m_fExtraStep <= 0.f) return;
    m_fExtraScore += m_fExtraStep;
    m_nTilesHit = static_cast<int>(m_fExtraScore);
    showScore();
}

void GameArcade::shakeScore(float old) {
    Node* batch = m_pScoreLabel ? m_pScoreLabel->getParent() : nullptr;
    if (!batch || m_fBoostMaxSpeed <= 0.f || old == m_fBoostSpeed) return;
    const float c = m_fBoostSpeed / m_fBoostMaxSpeed;
    const float was = old / m_fBoostMaxSpeed;
    if (static_cast<int>(c * 10.f) == static_cast<int>(was * 10.f)) return;
    if (c < 0.2f) {
        if (m_pShake) {
            batch->stopAction(m_pShake);
            engine::safeRelease(m_pShake);
        }
        batch->setPosition(Point(0.f, 0.f));
        return;
    }
    if (!m_pShake) {
        ShakeAction* shake = ShakeAction::create(0.25f, Point(10.f * c, -10.f * c));
        if (!shake) return;
        engine::assignRetained(m_pShake, static_cast<engine::Action*>(engine::RepeatForever::create(shake)));
        batch->runAction(m_pShake);
        return;
    }
    batch->stopAction(m_pShake);
    engine::safeRelease(m_pShake);
    ShakeAction* shake = ShakeAction::create(0.25f, Point(10.f * c, -10.f * c));
    if (!shake) return;
    engine::assignRetained(m_pShake, static_cast<engine::Action*>(engine::RepeatForever::create(shake)));
    batch->runAction(m_pShake);
}

// ---- festival gifts -----------------------------------------------------------------------

void GameArcade::loadXmasRsc() {
    if (!userData()->getIsXmasShow() || m_nArcadeMode != kGameModeArcade || m_nSubMode != 0 || !m_bFestival) return;
    for (const char* picture : {kTreePicture, kSantaPicture, kSnowmanPicture, kSnowShow, kGiftShow, kBellShow}) {
        engine::TextureCache::getInstance()->addImage(picture);
    }
    resetXmasUsedItems();
    m_giftRows.assign(3, {});
    resetXmasGift(m_nRowIndex + 20);
    const float w = m_tileSize.width;
    const float h = m_tileSize.height;
    engine::LabelTTF* notice = engine::LabelTTF::create(
        "NewYear Mode will be unavavilable after 2015-01-08 24:00.Wish you a happy new year with us!", "", 20.f * viewScaleX(),
        engine::Size(4.f * w - 15.f, 0.8f * h), engine::TextHAlignment::Left);
    if (notice) {
        notice->setColor(Color3B(0, 0, 0));
        notice->setPosition(Point(2.f * w + 10.f, 0.5f * h));
        m_pScroll->addChild(notice, 2);
    }
}

bool GameArcade::layFestivalGift(Sprite* tile, FestivalGiftType kind) {
    if (!tile || tile->getTag() != kTileBlack || kind < 0 || kind > 2) return false;
    if (m_giftPools.size() < 3) m_giftPools.assign(3, {});
    std::vector<SpriteButton*>& pool = m_giftPools[static_cast<size_t>(kind)];
    SpriteButton* gift = recycleFestivalItem(pool);
    if (!gift) {
        gift = chunkNewFestivalItem(kind);
        if (!gift) return false;
        gift->retain();
        pool.push_back(gift);
    }
    gift->setTag(kind);
    gift->setVisible(true);
    gift->setTouchEnabled(false);
    gift->setPosition(tile->getPosition());
    if (!gift->getParent()) m_pTiles->addChild(gift, 3);
    m_festivalGifts[tile] = gift;
    return true;
}

void GameArcade::hitTestTree(engine::Ref* object) {
    SpriteButton* gift = dynamic_cast<SpriteButton*>(object);
    if (!gift) return;
    spawnXmasShow(0);
    gift->setTouchEnabled(false);
    gift->setUnListener();
    gift->setScale(m_tileScale.x, m_tileScale.y);
}

void GameArcade::hitTestSan(engine::Ref* object) {
    SpriteButton* gift = dynamic_cast<SpriteButton*>(object);
    if (!gift) return;
    spawnXmasShow(1);
    gift->setTouchEnabled(false);
    gift->setUnListener();
}

void GameArcade::hitTestSnow(engine::Ref* object) {
    SpriteButton* gift = dynamic_cast<SpriteButton*>(object);
    if (!gift) return;
    spawnXmasShow(2);
    gift->setTouchEnabled(false);
    gift->setUnListener();
    gift->setScale(m_tileScale.x, m_tileScale.y);
}

void GameArcade::spawnXmasShow(FestivalGiftType kind) {
    const char* burst = kind == 0 ? kBellShow : kind == 1 ? kGiftShow : kind == 2 ? kSnowShow : nullptr;
    if (burst) createParticleSnowRing(Point(0.f, 0.f), burst, this);
}

void GameArcade::createParticleSnowRing(const Point&, const char* picture, Node* parent) {
    if (!parent || !picture) return;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(picture);
    if (!texture) return;
    const SnowShower showers[2] = {{15, 50.f, 200.f, Point(-10.f, -75.f), true},
                                   {15, 40.f, 250.f, Point(10.f, -80.f), true}};
    for (const SnowShower& shower : showers) {
        if (!addSnowShower(parent, texture, shower)) return;
    }
}

bool GameArcade::addSnowShower(Node* parent, engine::Texture2D* texture, const SnowShower& shower) {
    engine::ParticleSnow* snow = engine::ParticleSnow::create();
    if (!snow || !parent || !texture) return false;
    snow->setTexture(texture);
    snow->setTotalParticles(shower.particles);
    snow->setDuration(8.f);
    snow->setEndSize(5.f);
    snow->setEndSizeVar(0.f);
    snow->setLife(10.f);
    snow->setLifeVar(2.f);
    snow->setEmissionRate(200.f);
    if (shower.spin) {
        snow->setStartSpin(0.f);
        snow->setStartSpinVar(10.f);
        snow->setEndSpin(360.f);
        snow->setEndSpinVar(360.f);
    }
    snow->setAutoRemoveOnFinish(true);
    snow->setStartSize(shower.startSize);
    snow->setStartSizeVar(shower.startSizeVar);
    snow->setSpeed(shower.speed);
    snow->setSpeedVar(100.f);
    snow->setGravity(shower.gravity);
    parent->addChild(snow, 30);
    return true;
}

void GameArcade::resetXmasGift(int row) {
    m_nGiftStartRow = row;
    if (m_giftRows.size() < 3) m_giftRows.resize(3);
    for (int k = 0; k < 3; ++k) {
        const int d = static_cast<int>(static_cast<double>(engine::Random::next()) * std::ldexp(1.0, -31) * 20.0);
        const int planned = row + 80 * k + d;
        std::vector<int>& list = m_giftRows[static_cast<size_t>(k)];
        if (list.empty()) list.push_back(planned);
        else list[0] = planned;
    }
}

void GameArcade::resetXmasUsedItems() {
    m_festivalGifts.clear();
    for (std::vector<SpriteButton*>& pool : m_giftPools) {
        for (SpriteButton* gift : pool) {
            gift->setVisible(false);
            gift->removeFromParentAndCleanup(true);
            gift->release();
        }
    }
    m_giftPools.assign(3, {});
}

SpriteButton* GameArcade::chunkNewFestivalItem(FestivalGiftType kind) {
    const char* picture = kind == 0 ? kTreePicture : kind == 1 ? kSantaPicture : kSnowmanPicture;
    return SpriteButton::create(picture, nullptr, nullptr, true);
}

SpriteButton* GameArcade::recycleFestivalItem(const std::vector<SpriteButton*>& gifts) {
    for (SpriteButton* gift : gifts) {
        if (gift && gift->getTag() == kUsedGiftTag) return gift;
    }
    return nullptr;
}
