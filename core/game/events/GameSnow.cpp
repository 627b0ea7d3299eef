// Host pictures are loaded by path and dropped by path when the board goes, so an activity's
// pictures never stay in memory after its board.
#include "core/game/events/GameSnow.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/text/LabelTTF.h"

// Loads the host's item and burst pictures for the festival-item board. init makes one item batch
// per gift key, then fills the three burst textures that burstTexture hands out by kind. Each
// loader notes the path the host lookup reports, and releaseRes uses those paths to drop the
// textures when the board is destroyed.
GameSnow::GameSnow(int subMode, int mode) : GameFestivalItems(subMode, mode) {}

GameSnow::~GameSnow() { releaseRes(); }

bool GameSnow::init() {
    if (!GameFestivalItems::init()) return false;
    // Each call adds one more item batch, so the order of these three fixes the order of the item
    // kinds.
    SetGiftRes("tiles_egg_1");
    SetGiftRes("tiles_egg_2");
    SetGiftRes("tiles_egg_3");
    SetPeachRes("tiles_float_1");
    SetGlodCoinRes("tiles_float_2");
    SetBlessingRes("tiles_float_3");
    return true;
}

void GameSnow::SetGiftRes(const std::string& name) {
    std::string path;
    engine::Texture2D* texture = EventRules::hostTexture(name, kItemFallback, &path);
    addItemBatch(texture);
    if (!path.empty()) m_resPaths.push_back(path);
}

// Shared by the three burst setters: field is a reference to the member, so the retained texture
// lands there directly.
void GameSnow::setBurst(engine::Texture2D*& field, const std::string& name, const char* fallback) {
    std::string path;
    engine::assignRetained(field, EventRules::hostTexture(name, fallback, &path));
    if (!path.empty()) m_resPaths.push_back(path);
}

void GameSnow::SetPeachRes(const std::string& name) { setBurst(m_pPeachTexture, name, kPeachFallback); }

void GameSnow::SetGlodCoinRes(const std::string& name) { setBurst(m_pGoldCoinTexture, name, kGoldCoinFallback); }

void GameSnow::SetBlessingRes(const std::string& name) { setBurst(m_pBlessingTexture, name, kBlessingFallback); }

void GameSnow::releaseRes() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const std::string& path : m_resPaths) cache->removeTextureForKey(path);
    // With the list emptied, a call made before the destructor leaves nothing to drop twice.
    m_resPaths.clear();
}

engine::Texture2D* GameSnow::burstTexture(int kind) const {
    switch (kind) {
        case 0: return m_pPeachTexture;
        case 1: return m_pGoldCoinTexture;
        case 2: return m_pBlessingTexture;
        default: return nullptr;
    }
}

void GameSnow::reloadExtras() {
    // The label is made once, while the banner and the start report below are handled on every
    // call.
    if (!m_pIntro) {
        m_pIntro = EventRules::introLabel(getContentSize(), 1.f / EventRules::viewScale());
        if (m_pIntro) m_pScroll->addChild(m_pIntro, 1);
    }
    EventRules::hideBanner();
    const std::string active = EventRules::hostString(EventRules::kActiveIdKey);
    if (!active.empty()) EventRules::reportStart(active);
}
