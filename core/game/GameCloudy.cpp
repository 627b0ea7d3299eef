// Cloudy: one sprite of a horizontally repeating cloud picture and one retained sweep action.
#include "core/game/GameCloudy.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr unsigned int kGlLinear = 0x2601;
constexpr unsigned int kGlRepeat = 0x2901;
constexpr unsigned int kGlClampToEdge = 0x812F;
const engine::Color3B kCloudColor(208, 208, 208);

}  // namespace

// Built as sub-mode 8 so that the endless board's set-up takes the plain speeds (cap 25).
GameCloudy::GameCloudy() : GameArcade(8, kGameModeArcadePlus) {}

GameCloudy::~GameCloudy() {
    if (m_pCloud && m_pCloudAction) m_pCloud->stopAction(m_pCloudAction);
    engine::safeRelease(m_pCloudAction);
    engine::TextureCache::getInstance()->removeTextureForKey(kCloudPicture);
}

bool GameCloudy::init() {
    if (!GameArcade::init()) return false;
    m_nSubMode = kSubMode;
    const engine::Size size = getContentSize();
    const float h = m_tileSize.height;
    // The picture is narrower than the board and repeats across it, so it must be a power of
    // two wide; the texture logs and stays clamped otherwise.
    m_pCloud = engine::Sprite::create(kCloudPicture, engine::Rect(0.f, 0.f, size.width, kCloudPictureHeight));
    if (!m_pCloud) {
        engine::log(engine::LogLevel::Error, "board: the cloud picture %s is missing; Cloudy cannot be built",
                    kCloudPicture);
        return false;
    }
    m_pCloud->setAnchorPoint(engine::Point(0.f, 0.f));
    m_pCloud->setPosition(engine::Point(0.f, size.height));
    m_pCloud->setScaleY(h / kCloudPictureHeight);
    if (engine::Texture2D* texture = m_pCloud->getTexture()) {
        texture->setTexParameters({kGlLinear, kGlLinear, kGlRepeat, kGlClampToEdge});
    }
    m_pCloud->setColor(kCloudColor);
    addChild(m_pCloud);

    engine::Action* sweep = engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(kSweepTime, engine::Point(0.f, h)),
                                 engine::MoveTo::create(kSweepTime, engine::Point(0.f, size.height))));
    engine::assignRetained(m_pCloudAction, sweep);
    return true;
}

void GameCloudy::stopCloud() {
    if (m_pCloud && m_pCloudAction) m_pCloud->stopAction(m_pCloudAction);
}

void GameCloudy::restartCloud() {
    stopCloud();
    if (m_pCloud && m_pCloudAction) m_pCloud->runAction(m_pCloudAction);
}

void GameCloudy::reload() {
    GameArcade::reload();
    stopCloud();
    if (m_pCloud) m_pCloud->setPositionY(getContentSize().height);
}

void GameCloudy::start() {
    GameArcade::start();
    // Rows that a boost plays ask to start too; the sweep waits for the player's first hit.
    if (!m_bStarted) return;
    restartCloud();
}

void GameCloudy::end(GameOverDef& record) {
    GameArcade::end(record);
    stopCloud();
}

void GameCloudy::save(engine::Node* panel) {
    restartCloud();
    GameArcade::save(panel);
}

void GameCloudy::pause() {
    GameArcade::pause();
    if (m_pCloud) m_pCloud->stopAllActions();
}

void GameCloudy::resume() {
    GameArcade::resume();
    restartCloud();
}
