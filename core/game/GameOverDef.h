// The record that ends a game on the tile board; copied by value between board, panel, result
// screen and the registry.
#pragma once

#include "core/game/GameMode.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

struct GameOverDef {
    int mode = kGameModeCloud;      // a game-ending call overwrites what it knows
    int bestState = 0;              // 0 no record, 1 new best, 2 new daily best
    int subMode = 0;
    int playOnCost = 0;             // notes asked for the next Play On
    int tilesHit = 0;
    int score = 0;                  // tiles; milliseconds in Classic; tiles per second x 1000 in Rush
    engine::Color3B color = engine::Color3B(0, 0, 0);
    bool canPlayOn = false;
    bool finished = false;          // ended without a mistake; no Play On
    bool skipPlayOn = false;        // a festival or dress round: straight to the result
    engine::Point position = engine::Point(0.f, 0.f);
    bool playedOn = false;
    int overTag = 0;
    bool ownResult = false;
    bool eventRound = false;
    float speed = 0.f;              // board heights per second at the end (Arcade family)
};
