// The record of a finished round as the result screens' tests hand it over: the score as the
// tiles hit, ended on a wrong (red) tile near the middle of the board.
#pragma once

#include "core/game/BoardTables.h"
#include "core/game/GameOverDef.h"

inline GameOverDef resultRound(int mode, int sub, int score) {
    GameOverDef def;
    def.mode = mode;
    def.subMode = sub;
    def.score = score;
    def.tilesHit = score;
    def.color = kTileColor[kTileColorError];
    def.position = engine::Point(320.f, 300.f);
    return def;
}
