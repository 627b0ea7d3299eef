// The endless board: the scroll runs per frame, not per second, so a run replays exactly.
#include "core/game/GameArcade.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/app/Analytics.h"
#include "core/app/Sharer.h"
#include "core/app/UserData.h"
#include "core/game/BoardHooks.h"
#include "core/game/BoardTables.h"
#include "core/game/GameDelegate.h"
#include "core/game/StarsNode.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/SpriteButton.h"
#include "core/ui/SpriteFontLabel.h"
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
using engine::Node;
using engine::Point;
using engine::Sprite;

namespace {

// Pictures are paired by gift kind: the first three are laid on tiles as kinds 0, 1 and 2, and
// spawnXmasShow answers them with the bell, the gift and the snow in that order.
constexpr const char* kTreePicture = "game_tag_tree.png";
constexpr const char* kSantaPicture = "game_tag_santaclaus.png";
constexpr const char* kSnowmanPicture = "game_tag_snowman.png";
constexpr const char* kSnowShow = "game_tag_show_snow.png";
constexpr const char* kGiftShow = "game_tag_show_gift.png";
constexpr const char* kBellShow = "game_tag_show_bell.png";

// Without a view, or with a scale that is not positive, the answer is 1, so a font size multiplied
// by it stays usable.
float viewScaleX() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view && view->getScaleX() > 0.f ? view->getScaleX() : 1.f;
}

UserData* userData() { return Sharer::shareApp()->shareUserData(); }

}  // namespace

GameArcade::GameArcade(int subMode, int arcadeMode) : GameLayer(subMode), m_nArcadeMode(arcadeMode) {}

// Each pooled gift carries one reference taken by layFestivalGift; this gives it back. A gift
// already dropped by resetXmasUsedItems is no longer in a pool.
GameArcade::~GameArcade() {
    for (std::vector<SpriteButton*>& pool : m_giftPools) {
        for (SpriteButton* gift : pool) gift->release();
    }
}

// A sub-mode sets just the numbers it changes; the others keep what the base class gave them, so
// GameLayer::init has to run first.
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
    // Has to come after the switch and run once, since each call multiplies again. All three
    // numbers get the same factor, so the time to the top speed does not depend on the cell: the
    // faster sub-mode needs (30 - 20) / 0.01 = 1000 frames.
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

// A mode without a key counts as a best of 0, which leaves reload without a boost offer.
int GameArcade::bestScore() const {
    const std::string key = GameDelegate::getInstance()->getKeyBest(sceneMode(), m_nSubMode);
    if (key.empty()) return 0;
    return engine::UserDefault::getInstance()->getIntegerForKey(key, 0);
}

void GameArcade::showScore() {
    char text[16];
    // Pads to two digits: 7 shows as "07", 123 as "123".
    std::snprintf(text, sizeof text, "%02d", m_nTilesHit);
    setScoreText(text);
    if (m_pScoreShadow) m_pScoreShadow->setString(text);
}

// ---- a game -------------------------------------------------------------------------------

void GameArcade::reload() {
    // Either of the two steps may still be scheduled from the last game; both stop before the
    // board is rebuilt, so neither moves the new rows before start or a boost.
    unschedule(schedule_selector(GameArcade::scroll));
    unschedule(schedule_selector(GameArcade::headStartScroll));
    GameLayer::reload();
    setScoreText("00");
    if (m_pScoreShadow) m_pScoreShadow->setString("00");
    m_bBoosting = false;
    m_boost.clear();
    // Both save and a boost leave a target here; kept, it would speed up the next game.
    m_fCatchUpSpeed = 0.f;
    m_fSpeed = 0.f;
    m_nToolUse = 0;
    const int best = bestScore();
    if (best > kBoostOfferBest && !m_bFestival) initHeadStart(best);
    if (sceneMode() == kGameModeArcade && m_nSubMode == 0) showStarRating();
    startXmasShow(0.f);
}

// The node is found again by its tag, so a replay resets the same stars and does not stack a
// second set.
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

// Refused during a boost, where headStartEnded brings the normal scroll back by itself.
void GameArcade::start() {
    if (m_bBoosting) return;
    GameLayer::start();
    schedule(schedule_selector(GameArcade::scroll));
    m_fSpeed = m_fStartSpeed;
    Analytics::event("may_boost_start_show", std::map<std::string, std::string>{{"click_type", "normal_click"}});
    // Once the game starts normally, an offer not bought is withdrawn and the guide is stored as
    // seen.
    if (m_boost.isOffered()) m_boost.fade(nullptr);
    m_boost.dropGuide(true);
}

// Removes at most one row a call, once its converted y is more than 2.5 tile heights below zero;
// with tiles 100 high, below -250. That is later than the miss check in scroll, which therefore
// still sees the row.
void GameArcade::recycleHeadRow() {
    const float h = m_tileSize.height;
    if (m_activeTiles.empty() || convert(m_activeTiles.front()->getPosition()).y + 2.5f * h >= 0.f) return;
    for (int i = 0; i < kCols && !m_activeTiles.empty(); ++i) {
        Sprite* tile = m_activeTiles.front();
        // Tiles are reused, so the link to the gift goes first; otherwise a later hit on the same
        // tile object would set off the old gift. The loop takes the front again each turn and
        // relies on recycleTile taking the tile off the list.
        m_festivalGifts.erase(tile);
        recycleTile(tile);
    }
}

void GameArcade::dealRows() { dealRowsToTop(); }

// The order matters: move, drop the row that has left, look for a missed tile, then deal. A miss
// returns before dealing, so no new rows appear under the ending.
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
        // A row is judged once it is more than half a height below zero. When the lowest row is
        // beyond 1.5 heights, the next one is judged instead. With rows 100 apart, the lowest at
        // -160 passes the check on to the row at -60, which is past -50 and is searched for tiles
        // still touchable.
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

// The colour is read before the flash and kept for end, which passes it on. Dropping the selectors
// stops scroll, so the same tile is not missed again on the next frame.
void GameArcade::miss(Sprite* tile) {
    m_missColor = tile->getColor();
    flashMissedTile(tile);
    back(tile);
    unscheduleAllSelectors();
    setTouchEnabled(false);
}

void GameArcade::back(Sprite* tile) { slideBackThenEnd(tile); }

// A coloured tile lower than 1.5 heights is slid back first and nothing ends on this call: with
// tiles 100 high, one at 120 slides, one at 160 goes on. After that, a black tile ends with the
// colour kept by miss, and other tiles take the base class's way.
void GameArcade::end(Node* node) {
    m_boost.dropGuide(false);
    Sprite* tile = dynamic_cast<Sprite*>(node);
    if (!tile) return;
    if (tile->getTag() != kTileWhite && convert(tile->getPosition()).y < 1.5f * m_tileSize.height) {
        // Pausing keeps the selectors scheduled, unlike miss, which removes them.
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
    // Without the hook the item is -1, which the test below rejects, so such a board keeps no
    // result of its own.
    const int party = BoardHooks::services().partyItem ? BoardHooks::services().partyItem() : -1;
    record.ownResult = m_nArcadeMode == kGameModeArcadePlus && party >= 0 && party == m_nSubMode;
    const float height = m_pBoard->getContentSize().height;
    // Turns points per frame into board heights per second, taking a frame as 0.016 s: speed 16 on
    // a board 1000 high gives 16 / 0.016 / 1000 = 1.
    record.speed = height > 0.f ? m_fSpeed / 0.016f / height : 0.f;
}

void GameArcade::save(Node* panel) {
    // Read before the base class's save, so the target is the speed the player had; scroll then
    // climbs back to it.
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

// During a boost the rows are played by boostRows, so the player's touches are turned away.
bool GameArcade::onTouchBegan(engine::Touch* finger) {
    if (m_bBoosting) return false;
    return GameLayer::onTouchBegan(finger);
}

void GameArcade::touch(Sprite* tile) {
    // Taken before the base class handles the hit, because countHit needs the counter from both
    // sides of it.
    const int before = m_nTilesHit;
    GameLayer::touch(tile);
    if (m_bBoosting && m_boost.takesBackHits()) {
        // While the extra counter runs, extraFrame moves the score, so the hit just counted is
        // undone and neither the score nor the stars are refreshed for it.
        m_nTilesHit -= 1;
    } else {
        showScore();
        if (m_nSubMode == 0) {
            if (auto* stars = dynamic_cast<StarsNode*>(getChildByTag(kTagStarRating))) {
                stars->showAction(1, m_pScoreLabel, m_pScoreShadow, m_nTilesHit);
            }
        }
    }
    if (m_bBoosting && m_boost.countHit(before, m_nTilesHit)) showScore();
}

// The gift's tag is its kind until it is hit. The tag must change after the switch, which reads
// it; the used tag then lets recycleFestivalItem hand the gift out again, and erasing the entry
// keeps a tile from setting it off twice.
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

std::string GameArcade::analyticsModeName() const {
    const int mode = sceneMode();
    return GameDelegate::getHomeMenuLabel(mode) + "-" + GameDelegate::getInstance()->getSubModeName(mode, m_nSubMode);
}

void GameArcade::initHeadStart(int best) {
    m_boost.offer(best, m_bFestival ? std::string("HappyNewYear-Normal") : analyticsModeName(),
                  menu_selector(GameArcade::headStart),
                  BoostStart::placementFor(sceneMode(), m_nSubMode, m_nArcadeMode, kCols));
}

// A press that was not paid answers 0 and leaves the recorded tool as it was. A paid one has
// already set the boost going from inside buy.
void GameArcade::headStart(engine::Ref* sender) {
    if (m_bStarted || m_bBoosting) return;
    if (const int tool = m_boost.buy(sender, analyticsModeName())) m_nToolUse = tool;
}

void GameArcade::headStart(int n) {
    if (m_bBoosting) return;
    m_bBoosting = true;
    // The returned speed is not used during the run; it waits as the target scroll climbs to
    // afterwards.
    m_fCatchUpSpeed = m_boost.run(n, m_fStartSpeed, m_fMaxSpeed);
    schedule(schedule_selector(GameArcade::headStartScroll));
}

// Control comes back to the board from here: frame has it change the speed and the counter and
// then play its rows.
void GameArcade::headStartScroll(float) { m_boost.frame(); }

void GameArcade::headStartSpeed() { m_boost.speedStep(); }

// Rows are played below 1.5 heights, well above the -0.5 where scroll would call a tile missed, so
// the normal scroll does not find unplayed tiles after a run.
void GameArcade::boostRows() {
    recycleHeadRow();
    playRowsBelow(1.5f * m_tileSize.height);
    dealRows();
}

void GameArcade::headStartEnded() {
    schedule(schedule_selector(GameArcade::scroll));
    // The normal scroll takes over from rest and gains speed by itself. The boosting flag is
    // cleared before popupStart, since start and touches are refused while it is set.
    m_fSpeed = 0.f;
    unschedule(schedule_selector(GameArcade::headStartScroll));
    m_bBoosting = false;
    popupStart();
}

void GameArcade::extraScore() {
    if (m_boost.extraFrame(m_nTilesHit)) showScore();
}

void GameArcade::shakeScore(float old) { m_boost.shake(old); }

// ---- festival gifts -----------------------------------------------------------------------

void GameArcade::loadXmasRsc() {
    if (!userData()->getIsXmasShow() || m_nArcadeMode != kGameModeArcade || m_nSubMode != 0 || !m_bFestival) return;
    // Loaded ahead, so the first gift or shower does not have to read its picture in the middle of
    // play.
    for (const char* picture : {kTreePicture, kSantaPicture, kSnowmanPicture, kSnowShow, kGiftShow, kBellShow}) {
        engine::TextureCache::getInstance()->addImage(picture);
    }
    resetXmasUsedItems();
    m_giftRows.assign(3, {});
    // The rows were just emptied, so this fills them, starting 20 rows ahead of the current one.
    resetXmasGift(m_nRowIndex + 20);
    const float w = m_tileSize.width;
    const float h = m_tileSize.height;
    engine::LabelTTF* notice = engine::LabelTTF::create(
        "NewYear Mode will be unavavilable after 2015-01-08 24:00.Wish you a happy new year with us!", "", 20.f * viewScaleX(),
        engine::Size(4.f * w - 15.f, 0.8f * h), engine::TextHAlignment::Left);
    if (notice) {
        notice->setColor(Color3B(0, 0, 0));
        notice->setPosition(Point(2.f * w + 10.f, 0.5f * h));
        // Placed on the scroll node, the notice moves away with the rows.
        m_pScroll->addChild(notice, 2);
    }
}

// Refuses a missing tile, one that is not black and a kind outside 0 to 2, as the kind is used as
// the pool's index. A used gift of the same kind is taken before a new one is made.
bool GameArcade::layFestivalGift(Sprite* tile, FestivalGiftType kind) {
    if (!tile || tile->getTag() != kTileBlack || kind < 0 || kind > 2) return false;
    if (m_giftPools.size() < 3) m_giftPools.assign(3, {});
    std::vector<SpriteButton*>& pool = m_giftPools[static_cast<size_t>(kind)];
    SpriteButton* gift = recycleFestivalItem(pool);
    if (!gift) {
        gift = chunkNewFestivalItem(kind);
        if (!gift) return false;
        // The pool's own reference, which keeps the gift alive whether or not it has a parent.
        gift->retain();
        pool.push_back(gift);
    }
    gift->setTag(kind);
    gift->setVisible(true);
    // The gift lies over its tile, so it must not take the touch; touchAfter sets it off through
    // the tile.
    gift->setTouchEnabled(false);
    gift->setPosition(tile->getPosition());
    // A reused gift is still on the board, and a node must not be added to a parent twice.
    if (!gift->getParent()) m_pTiles->addChild(gift, 3);
    m_festivalGifts[tile] = gift;
    return true;
}

// Called from touchAfter while the gift still has its kind as tag; a gift that was hit reacts to
// nothing further.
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
    // An unknown kind finds no picture and shows nothing.
    const char* burst = kind == 0 ? kBellShow : kind == 1 ? kGiftShow : kind == 2 ? kSnowShow : nullptr;
    if (burst) createParticleSnowRing(Point(0.f, 0.f), burst, this);
}

void GameArcade::createParticleSnowRing(const Point&, const char* picture, Node* parent) {
    if (!parent || !picture) return;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(picture);
    if (!texture) return;
    // Two showers with slightly different sizes and opposite sideways pull, so the pieces drift
    // apart as they fall.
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
    // With 200 a second, 15 particles are out in 0.075 s. They live 8 to 12 s and emission ends
    // after 8 s, so a shower is a single batch with no refill.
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
    // The node removes itself after its last particle, so nobody has to keep track of it.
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
        // Scales a 31-bit random number to 0 to 19: 2^30 gives 0.5 * 20 = 10. For row 20 the three
        // kinds fall on rows 20 to 39, 100 to 119 and 180 to 199, so their ranges do not overlap.
        const int d = static_cast<int>(static_cast<double>(engine::Random::next()) * std::ldexp(1.0, -31) * 20.0);
        const int planned = row + 80 * k + d;
        std::vector<int>& list = m_giftRows[static_cast<size_t>(k)];
        // Just the first entry is replaced; later ones in the list stay.
        if (list.empty()) list.push_back(planned);
        else list[0] = planned;
    }
}

void GameArcade::resetXmasUsedItems() {
    // The map holds bare pointers to the gifts released below, so it is emptied first.
    m_festivalGifts.clear();
    for (std::vector<SpriteButton*>& pool : m_giftPools) {
        for (SpriteButton* gift : pool) {
            gift->setVisible(false);
            // Leaving the parent drops the board's reference while the pool's still holds the
            // gift; the release after it drops that one too.
            gift->removeFromParentAndCleanup(true);
            gift->release();
        }
    }
    // Fresh empty pools keep the destructor from releasing the same gifts again.
    m_giftPools.assign(3, {});
}

SpriteButton* GameArcade::chunkNewFestivalItem(FestivalGiftType kind) {
    const char* picture = kind == 0 ? kTreePicture : kind == 1 ? kSantaPicture : kSnowmanPicture;
    return SpriteButton::create(picture, nullptr, nullptr, true);
}

// A gift still waiting on a tile has its kind as tag and is passed over; with none free the caller
// makes a new one.
SpriteButton* GameArcade::recycleFestivalItem(const std::vector<SpriteButton*>& gifts) {
    for (SpriteButton* gift : gifts) {
        if (gift && gift->getTag() == kUsedGiftTag) return gift;
    }
    return nullptr;
}
