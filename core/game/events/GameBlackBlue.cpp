// Built as the Arcade+ "Double" board (its faster speeds), then known as "The Dress".
#include "core/game/events/GameBlackBlue.h"

#include <algorithm>

#include "core/app/Analytics.h"
#include "engine/render/TextureCache.h"

GameBlackBlue::GameBlackBlue() { Analytics::event("the_dress_mode", "The Dress Mode"); }

bool GameBlackBlue::init() {
    if (!GameTrapRows::init()) return false;
    // Set after the base init, so that nothing assigned there replaces the dress sub-mode.
    m_nSubMode = kSubModeDress;
    return true;
}

engine::Texture2D* GameBlackBlue::coverTexture() { return engine::TextureCache::getInstance()->addImage(kCoverPicture); }

engine::Texture2D* GameBlackBlue::blackTexture() { return engine::TextureCache::getInstance()->addImage(kBlackPicture); }

int GameBlackBlue::nextCoverOpacity() {
    // Each call adds 2 and the sum is held at 200: 198 gives 200, and 200 stays 200. The covers
    // thus never become fully opaque.
    m_nBombOpacity = std::min(m_nBombOpacity + kOpacityStep, kOpacityCap);
    return m_nBombOpacity;
}
