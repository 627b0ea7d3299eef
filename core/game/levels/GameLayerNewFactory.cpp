// The level board's factory, apart from the base so that the base never includes its modes.
#include "core/game/levels/GameLayerNew.h"

#include "core/game/BoardTables.h"
#include "core/game/GameMode.h"
#include "core/game/levels/SlideLevel.h"
#include "core/game/levels/SlideMode.h"
#include "engine/base/Log.h"

GameLayerNew* GameLayerNew::create(int mode) {
    if (mode != kGameModeSlide && mode != kGameModeSlideLevel) {
        engine::log(engine::LogLevel::Warning, "levels: no level board for mode %d", mode);
        return nullptr;
    }
    // Every column list and level names columns 0 to 3; a larger board left by another round
    // would leave its other columns without a black tile and shrink every cell.
    kRows = kCols = 4;
    GameLayerNew* board = mode == kGameModeSlide ? static_cast<GameLayerNew*>(new SlideMode())
                                                 : static_cast<GameLayerNew*>(new SlideLevel());
    board->m_nMode = mode;
    if (!board->init()) {
        engine::log(engine::LogLevel::Error, "levels: the board of mode %d could not be built", mode);
        delete board;
        return nullptr;
    }
    board->setTag(mode);
    board->m_nMode = mode;
    board->autorelease();
    return board;
}
