// The timed Arcade+ boards on the board tests' set-up: started as the home screen starts them,
// kept alive by tapping each black tile once it is low on the board, and read frame by frame.
#pragma once

#include "BoardFixture.h"
#include "core/game/GameArcade.h"

namespace plustimedtest {

using namespace boardtest;

class PlusTimed : public BoardFixture {
protected:
    template <class Board>
    Board* startPlus(int sub) {
        return dynamic_cast<Board*>(startBoard(kGameModeArcadePlus, sub));
    }


    // Frames with a tap whenever a black tile is low; `each` sees the board after every frame.
    template <class Each>
    static void play(GameLayer* board, int n, Each each) {
        for (int i = 0; i < n; ++i) {
            hitWhenLow(board);
            frames(1);
            each(i);
        }
    }
    static void play(GameLayer* board, int n) {
        play(board, n, [](int) {});
    }

    // No more taps: frames until the round has been handed on (or the limit).
    int runToEnd(int limit = 900) {
        const size_t before = m_handOvers.panels.size();
        int n = 0;
        while (m_handOvers.panels.size() == before && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }

    void removeBoard() {
        m_pScene->removeChildByTag(kTagBoard);
        frames(1);
    }
};

}  // namespace plustimedtest
