// What the boost start asks of the board that carries it: the board's own steps of a run, which
// a board may change (its speed law, its end), and the rows of one boost frame.
#pragma once

class BoostBoard {
public:
    virtual ~BoostBoard() = default;
    virtual bool isBoosting() const = 0;
    // A run of that many tiles, once.
    virtual void headStart(int tiles) = 0;
    // One frame's change of the run's speed; ends the run when it comes to rest.
    virtual void headStartSpeed() = 0;
    virtual void headStartEnded() = 0;
    // One frame of the counter of runs beyond the row limit.
    virtual void extraScore() = 0;
    virtual void shakeScore(float oldSpeed) = 0;
    // The rows of one frame of a run: the spent bottom row back in the pool, the low rows played
    // by themselves, new rows dealt at the top.
    virtual void boostRows() = 0;
};
