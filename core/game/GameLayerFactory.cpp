// The one factory of boards, kept apart so the base board never includes its subclasses.
#include "core/game/GameLayer.h"

#include "core/battle/GameSpeedPvp.h"
#include "core/game/BoardTables.h"
#include "core/game/GameArcade.h"
#include "core/game/GameBilayer.h"
#include "core/game/GameBomb.h"
#include "core/game/GameChange.h"
#include "core/game/GameClassic.h"
#include "core/game/GameCloudy.h"
#include "core/game/GameDouble.h"
#include "core/game/GameLightning.h"
#include "core/game/GameMist.h"
#include "core/game/GameRelay.h"
#include "core/game/GameRotate.h"
#include "core/game/GameRush.h"
#include "core/game/GameShake.h"
#include "core/game/GameShift.h"
#include "core/game/GameUnstable.h"
#include "core/game/GameZen.h"
#include "core/game/events/GameBg.h"
#include "core/game/events/GameBlackBlue.h"
#include "core/game/events/GameFestival.h"
#include "core/game/events/GameMusic.h"
#include "core/game/events/GameSchema.h"
#include "core/game/events/GameShiftNew.h"
#include "core/game/events/GameSnow.h"
#include "engine/base/Log.h"

using engine::LogLevel;

namespace {

// A new board of an activity mode or the dress mode, constructed but not yet inited.
GameLayer* eventBoard(int mode) {
    // The cases here and the group of labels in create that calls this must list the same modes:
    // one present there but absent here yields null and ends in the warning. The caller owns the
    // returned board until it is autoreleased.
    switch (mode) {
        case kGameModeSnow: return new GameSnow(0, kGameModeSnow);
        case kGameModeSchema: return new GameSchema(0, kGameModeSchema);
        case kGameModeShift: return new GameShiftNew();
        case kGameModeMusic: return new GameMusic();
        case kGameModeBg: return new GameBg();
        case kGameModeDress: return new GameBlackBlue();
        default: return nullptr;
    }
}

}  // namespace

// The order of the tests decides the size. Zen with sub-mode 3 passes the first two tests and gets
// 5, Zen with 4 gets 6, while Classic with 3 gets 4.
int GameLayer::boardSizeFor(int mode, int subMode) {
    // Arcade+ is settled first because its sub-mode picks a variant, not a size; otherwise a
    // variant numbered 3 or more would get a larger board.
    if (mode == kGameModeArcadePlus || (subMode >= 0 && subMode <= 2)) return 4;
    if (mode == kGameModeClassic) {
        // Classic has one more 4 x 4 sub-mode than the other modes, so its larger sizes start one
        // number later: 4 gives 5 and 5 gives 6.
        if (subMode == 4) return 5;
        if (subMode == 5) return 6;
        return 4;
    }
    // Everything except 3 falls to 6 here, a negative sub-mode included, so callers check the
    // range first.
    return subMode == 3 ? 5 : 6;
}

// A refused sub-mode breaks out with board still null and the shared size untouched, so all
// refusals meet at one warning below.
GameLayer* GameLayer::create(int mode, int subMode) {
    GameLayer* board = nullptr;
    switch (mode) {
        case kGameModeClassic:
            if (subMode < 0 || subMode >= GameClassic::kSubModeCount) break;
            // The size is shared by all boards and must be set before the constructor runs. It
            // changes for a board still alive too.
            kRows = kCols = boardSizeFor(mode, subMode);
            board = new GameClassic(subMode);
            break;
        case kGameModeZen:
            if (subMode < 0 || subMode >= GameZen::kSubModeCount) break;
            kRows = kCols = boardSizeFor(mode, subMode);
            board = new GameZen(subMode);
            break;
        case kGameModeRelay:
            if (subMode < 0 || subMode >= GameRelay::kSubModeCount) break;
            kRows = kCols = boardSizeFor(mode, subMode);
            board = new GameRelay(subMode);
            break;
        case kGameModeRush:
            if (subMode < 0 || subMode >= GameRush::kSubModeCount) break;
            kRows = kCols = boardSizeFor(mode, subMode);
            board = new GameRush(subMode);
            break;
        case kGameModeArcade:
            if (subMode < 0 || subMode >= GameArcade::kSubModeCount) break;
            kRows = kCols = boardSizeFor(mode, subMode);
            board = new GameArcade(subMode, kGameModeArcade);
            break;
        case kGameModeSnow:
        case kGameModeSchema:
        case kGameModeShift:
        case kGameModeMusic:
        case kGameModeBg:
        case kGameModeDress:
            // The activity boards and the dress board are started with sub-mode 0 only.
            if (subMode != 0) break;
            kRows = kCols = boardSizeFor(mode, subMode);
            board = eventBoard(mode);
            break;
        case kGameModeSpeedPvp:
            // The speed battle board is always four by four, whatever sub-mode it was given.
            kRows = kCols = 4;
            // The sub-mode is passed on without a range check, unlike in the cases above.
            board = new GameSpeedPvp(subMode);
            break;
        // The braces give the saved size its own scope; without them the jump to default would
        // cross its initialisation, which C++ rejects.
        case kGameModeArcadePlus: {
            // The variants' constructors read the board size, so it is set first and put back
            // when the sub-mode has no board.
            const int rows = kRows;
            kRows = kCols = boardSizeFor(mode, subMode);
            board = arcadePlus(subMode);
            // One saved number restores both dimensions because boards are square.
            if (!board) kRows = kCols = rows;
            break;
        }
        default:
            break;
    }
    if (!board) {
        engine::log(LogLevel::Warning, "board: no board for mode %d sub-mode %d", mode, subMode);
        return nullptr;
    }
    // Set before init, so that code run by init sees the real mode and not the Classic default.
    board->m_nMode = mode;
    if (!board->init()) {
        engine::log(LogLevel::Error, "board: mode %d sub-mode %d could not be built", mode, subMode);
        // The board is not in the autorelease pool yet, so a plain delete is right here; after
        // autorelease it would be freed twice.
        delete board;
        return nullptr;
    }
    // Dress and the speed battle carry tag 1, while m_nMode keeps their real number.
    board->setTag(mode == kGameModeDress || mode == kGameModeSpeedPvp ? 1 : mode);
    // From here the pool holds the only reference, so the caller must add or retain the board
    // before the pool drains.
    board->autorelease();
    return board;
}

// The caller owns the result and still has to set its mode, init it and autorelease it, as create
// does.
GameLayer* GameLayer::arcadePlus(int subMode) {
    switch (subMode) {
        case GameBomb::kSubModeBomb:
            return new GameBomb();
        case GameDouble::kSubModeDouble:
            return new GameDouble();
        case GameBilayer::kSubModeBilayer:
            return new GameBilayer();
        case GameMist::kSubModeMist:
            return new GameMist();
        case GameChange::kSubModeChange:
            return new GameChange();
        case GameRotate::kSubModeRotate:
            return new GameRotate();
        case GameShake::kSubModeShake:
            return new GameShake();
        case GameShift::kSubModeShift:
            return new GameShift();
        case GameLightning::kSubMode:
            return new GameLightning();
        case GameUnstable::kSubMode:
            return new GameUnstable();
        case GameCloudy::kSubMode:
            return new GameCloudy();
        // The same class serves the dress mode through eventBoard; built here, it gets the Arcade+
        // mode and tag instead.
        case GameBlackBlue::kSubModeDress:
            return new GameBlackBlue();
        default:
            return nullptr;
    }
}

GameLayer* GameLayer::createFestival() {
    kRows = kCols = 4;
    GameLayer* board = new GameFestival(0, kGameModeArcade);
    // Asking create for Arcade would build a GameArcade, so the steps are repeated here in the
    // same order: size, constructor, mode, init, tag, autorelease.
    board->m_nMode = kGameModeArcade;
    if (!board->init()) {
        engine::log(LogLevel::Error, "board: the festival board could not be built");
        delete board;
        return nullptr;
    }
    board->setTag(kGameModeArcade);
    board->autorelease();
    return board;
}
