// The board's shared tables: the row and column counts, the fixed tile colours, the tile kinds,
// the node tags other screens find the board's pieces by, and the automatic theme colours.
#pragma once

#include "engine/base/Color.h"

// Rows and columns on the screen; always equal (4 at start, 5 or 6 for the larger boards).
extern int kRows;
extern int kCols;

constexpr int kTileColorCount = 6;
// white, black, highlight yellow, error red, success green, grey
extern const engine::Color3B kTileColor[kTileColorCount];
constexpr int kTileColorWhite = 0;
constexpr int kTileColorBlack = 1;
constexpr int kTileColorYellow = 2;
constexpr int kTileColorError = 3;
constexpr int kTileColorGreen = 4;
constexpr int kTileColorGrey = 5;

// A tile sprite's tag is its state.
enum TileTag : int {
    kTilePassed = -2,       // in a row below the last hit row
    kTileHit = -1,
    kTileWhite = 0,         // touching it in the hit row ends the game
    kTileBlack = 1,         // the only touchable kind on the plain board
    kTileBlank = 2,         // start-row tile, inert
    kTileBomb = 3,
    kTileCovered = 4,       // black under a cover: two hits for one point
    kTileMist = 5,          // a hidden row, not touchable until revealed
    kTileMoving = 6,        // the black tile that jumps when the row below is hit
    kTileNote = 7,          // black tile carrying a note
};

// Children of the running scene.
constexpr int kTagHomeLayer = 98;
constexpr int kTagWelcomeLayer = 99;
constexpr int kTagGameOver = 835;       // Play On panel and result screens
constexpr int kTagLevelBoard = 898;
constexpr int kTagBoard = 899;
constexpr int kTagSubModeBar = 1111;
// Children inside a board.
constexpr int kTagClassicFinish = 20;
constexpr int kTagBoostGuide = 88;
constexpr int kTagStarRating = 10001;
constexpr int kTapActionTag = 9678;

// Automatic theme: 0..7 blue-violet, 8..15 red-orange, 16..21 green, 22 plain black and white.
constexpr int kThemeCount = 23;
constexpr int kThemePlain = 22;
extern const engine::Color3B kThemeBlackColors[kThemeCount];
extern const engine::Color3B kThemeWhiteColors[kThemeCount];
