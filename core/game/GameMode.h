// The mode numbers shared by home, board, result, reports and battle.
#pragma once

enum GameMode : int {
    kGameModeClassic = 0,
    kGameModeArcade = 1,
    kGameModeZen = 2,
    kGameModeRush = 3,
    kGameModeRelay = 4,
    kGameModeArcadePlus = 5,
    kGameModeCloud = 6,
    kGameModeSnow = 7,
    kGameModeSchema = 8,
    kGameModeShift = 9,
    kGameModeMusic = 10,
    kGameModeBg = 11,
    kGameModeDress = 12,
    kGameModeSpeedPvp = 13,
    kGameModeSlide = 14,
    kGameModeSlideLevel = 15,
};
