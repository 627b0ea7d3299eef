// Arcade's speeds for the "other" sub-modes, a cap a tenth higher and no repeated column.
#include "core/game/GameArcadePro.h"

#include "core/game/BoardTables.h"
#include "core/game/GameMode.h"
#include "engine/base/Log.h"

// Makes the board by hand: the shared row and column counts are set before construction, and init
// lets Arcade set itself up before changing two of its values.
GameArcadePro* GameArcadePro::create() {
    kRows = kCols = boardSizeFor(kGameModeArcadePlus, kSubModeRecords);
    auto* board = new GameArcadePro();
    board->m_nMode = kGameModeArcadePlus;
    if (!board->init()) {
        engine::log(engine::LogLevel::Error, "board: the Arcade+ pro board could not be built");
        delete board;
        return nullptr;
    }
    board->setTag(kGameModeArcadePlus);
    board->autorelease();
    return board;
}

GameArcadePro::GameArcadePro() : GameArcade(0, kGameModeArcadePlus) { m_nSubMode = kSubModeRecords; }

bool GameArcadePro::init() {
    if (!GameArcade::init()) return false;
    // Multiplies whatever cap the base init leaves; a cap of 25 becomes 27.5.
    m_fMaxSpeed *= kCapFactor;
    m_nRepeatLimit = 0;
    return true;
}
