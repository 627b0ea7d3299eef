// The board's constant tables, in one place.
#include "core/game/BoardTables.h"

using engine::Color3B;

// Defines the storage behind the shared board tables. The two counts are plain mutable globals
// that must change together, while the colour tables are constant and read by index.
int kRows = 4;
int kCols = 4;

// The order has to follow the kTileColor index constants: index 3, for example, is the red of
// kTileColorError.
const Color3B kTileColor[kTileColorCount] = {
    Color3B(245, 245, 245), Color3B(32, 32, 32),  Color3B(249, 231, 24),
    Color3B(252, 62, 57),   Color3B(83, 215, 105), Color3B(166, 166, 166),
};

// Runs parallel to kThemeWhiteColors: one theme index picks the pair, so entries move in both
// tables together. Index 22, the last, pairs (32, 32, 32) with (255, 255, 255).
const Color3B kThemeBlackColors[kThemeCount] = {
    Color3B(23, 120, 152), Color3B(48, 57, 85),   Color3B(88, 124, 188), Color3B(150, 79, 144),
    Color3B(159, 112, 195), Color3B(114, 89, 171), Color3B(56, 145, 196), Color3B(83, 91, 183),
    Color3B(112, 25, 45),  Color3B(182, 80, 121), Color3B(225, 170, 99), Color3B(180, 107, 68),
    Color3B(125, 38, 101), Color3B(166, 63, 87),  Color3B(224, 143, 70), Color3B(163, 119, 50),
    Color3B(30, 97, 88),   Color3B(32, 118, 95),  Color3B(101, 183, 124), Color3B(32, 88, 41),
    Color3B(59, 173, 121), Color3B(65, 176, 162), Color3B(32, 32, 32),
};

const Color3B kThemeWhiteColors[kThemeCount] = {
    Color3B(203, 224, 230), Color3B(208, 211, 222), Color3B(213, 215, 235), Color3B(228, 215, 225),
    Color3B(233, 229, 239), Color3B(229, 231, 239), Color3B(203, 227, 240), Color3B(222, 224, 241),
    Color3B(218, 203, 207), Color3B(255, 243, 255), Color3B(245, 242, 222), Color3B(255, 248, 238),
    Color3B(255, 243, 255), Color3B(225, 200, 206), Color3B(255, 247, 218), Color3B(255, 248, 238),
    Color3B(219, 235, 233), Color3B(197, 219, 200), Color3B(221, 235, 225), Color3B(175, 198, 178),
    Color3B(206, 234, 221), Color3B(255, 255, 255), Color3B(255, 255, 255),
};
