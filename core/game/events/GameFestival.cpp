// Every picture of this board is built in; the greetings fall back to English texts when the
// string table has no translation.
#include "core/game/events/GameFestival.h"

#include <algorithm>

#include "core/app/LocalizedString.h"
#include "core/app/Sharer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/text/LabelTTF.h"

GameFestival::GameFestival(int subMode, int mode) : GameFestivalItems(subMode, mode) {}

// Drops the cache entries by file name. The burst textures are also retained by members of the
// base class, whose destructor runs after this one and releases them.
GameFestival::~GameFestival() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const char* picture : kItemPictures) cache->removeTextureForKey(picture);
    for (const char* picture : {kPeachPicture, kGoldCoinPicture, kBlessingPicture}) cache->removeTextureForKey(picture);
}

bool GameFestival::init() {
    if (!GameFestivalItems::init()) return false;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // The order of kItemPictures fixes the kinds, since a batch's index is its item kind: the red
    // packet is 0, the fire cracker 1, the knot 2. A picture that fails to load adds no batch, and
    // without all three newItem makes no items.
    for (const char* picture : kItemPictures) addItemBatch(cache->addImage(picture));
    engine::assignRetained(m_pPeachTexture, cache->addImage(kPeachPicture));
    engine::assignRetained(m_pGoldCoinTexture, cache->addImage(kGoldCoinPicture));
    engine::assignRetained(m_pBlessingTexture, cache->addImage(kBlessingPicture));
    return true;
}

// Pairs each item kind with its burst: red packets shower gold coins, fire crackers peaches and
// knots blessings. An unknown kind gives null, which createParticleSnowRing answers by showing
// nothing.
engine::Texture2D* GameFestival::burstTexture(int kind) const {
    switch (kind) {
        case 0: return m_pGoldCoinTexture;
        case 1: return m_pPeachTexture;
        case 2: return m_pBlessingTexture;
        default: return nullptr;
    }
}

engine::LabelTTF* GameFestival::greeting(const char* key, const char* fallback, float y) {
    std::string text = Sharer::shareApp()->shareLocalizedString()->localizedStringForKey(key);
    // A result equal to the key is taken as a missing translation.
    if (text == key) text = fallback;
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // The text wraps 20 short of the frame's width, so a 640 frame, or no view at all, gives 620.
    // A frame narrower than 20 would make this negative, hence the clamp to 0 below.
    const float width = (view ? view->getFrameSize().width : 640.f) - 20.f;
    engine::LabelTTF* label = engine::LabelTTF::create(text, "", 30.f * EventRules::viewScale(),
                                                       engine::Size(width > 0.f ? width : 0.f, 0.f),
                                                       engine::TextHAlignment::Center);
    if (!label) return nullptr;
    label->setColor(engine::Color3B(0, 0, 0));
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    label->setScale(startLabelScale());
    label->setPosition(engine::Point(getContentSize().width / 2.f, y));
    m_pScroll->addChild(label, 1);
    return label;
}

void GameFestival::reloadExtras() {
    // Made once; the scroll node carries them down with the first rows of every game.
    const float h = getContentSize().height;
    // A label that could not be made stays null and is tried again at the next reload.
    if (!m_pTitle) m_pTitle = greeting(kTitleKey, "Happy Chinese New Year! ", h / 8.f);
    if (!m_pDesc) {
        m_pDesc = greeting(kDescKey, "Mode will end by 03-05 24:00.Marivel wishes you all the best!", h / 16.f);
        // Placement needs both labels and runs when the description is made, not on every reload.
        if (m_pTitle && m_pDesc) placeGreetings();
    }
}

void GameFestival::placeGreetings() {
    // On short rows the description would reach into the title: it stays under the title, and
    // both rise together when it would leave the board.
    constexpr float kGap = 4.f;
    const float titleHalf = m_pTitle->getContentSize().height * m_pTitle->getScaleY() / 2.f;
    const float descHalf = m_pDesc->getContentSize().height * m_pDesc->getScaleY() / 2.f;
    // With the title at 60 and the description at 30, half heights 15 and 25, this gives 60 - 15 -
    // 4 - 25 = 16, so the description drops from 30 to 16.
    const float below = m_pTitle->getPositionY() - titleHalf - kGap - descHalf;
    m_pDesc->setPositionY(std::min(m_pDesc->getPositionY(), below));
    // Positive when the description's lower edge is less than the gap above the board's bottom.
    // Continuing the numbers, 4 - (16 - 25) = 13 lifts the labels to 29 and 73, which puts that
    // edge at 4 and keeps the gap of 4 between them.
    const float lift = kGap - (m_pDesc->getPositionY() - descHalf);
    if (lift > 0.f) {
        m_pDesc->setPositionY(m_pDesc->getPositionY() + lift);
        m_pTitle->setPositionY(m_pTitle->getPositionY() + lift);
    }
}
