// The host's pictures are dropped from the texture cache with the board, as the built-in ones are.
#include "core/game/events/GameSchema.h"

#include "engine/render/TextureCache.h"
#include "engine/text/LabelTTF.h"

// Gives the trap board its host pictures. The two texture overrides note each path the lookup
// reports, so the destructor can drop those textures from the cache, and the reload hook adds the
// intro label and reports the activity's start.
GameSchema::GameSchema(int subMode, int mode) : GameTrapRows(subMode, mode) { m_nSubMode = 0; }

GameSchema::~GameSchema() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const std::string& path : m_resPaths) cache->removeTextureForKey(path);
}

engine::Texture2D* GameSchema::coverTexture() {
    std::string path;
    engine::Texture2D* texture = EventRules::hostTexture("bomb_bomb_tile", kCoverPicture, &path);
    if (!path.empty()) m_resPaths.push_back(path);
    return texture;
}

engine::Texture2D* GameSchema::blackTexture() {
    std::string path;
    engine::Texture2D* texture = EventRules::hostTexture("bomb_black_tile", kBlackPicture, &path);
    if (!path.empty()) m_resPaths.push_back(path);
    return texture;
}

// GameTrapRows::reload calls this in every game, so the null test keeps a second label off the
// scroll node, while the start report goes out again each time.
void GameSchema::reloadExtras() {
    if (!m_pIntro) {
        m_pIntro = EventRules::introLabel(getContentSize(), startLabelScale());
        if (m_pIntro) m_pScroll->addChild(m_pIntro, 1);
    }
    EventRules::hideBanner();
    const std::string active = EventRules::hostString(EventRules::kActiveIdKey);
    if (!active.empty()) EventRules::reportStart(active);
}
