// The slide game without its hint: what differs from the slide mode.
#include "core/game/levels/LoopMode.h"

#include "core/game/BoardTables.h"
#include "core/game/GameMode.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"

// Builds a four-column board under the slide mode's number and runs it with the inherited
// scrolling, changing only the bar's size, the reload and the way a round ends. On a collision
// showAnimate() freezes the board and an action calls end() after the delay, which clears the
// explosion before the slide mode's own ending.
LoopMode* LoopMode::create() {
    kRows = kCols = 4;
    LoopMode* board = new LoopMode();
    board->m_nMode = kGameModeSlide;
    if (!board->init()) {
        engine::log(engine::LogLevel::Error, "levels: the loop board could not be built");
        delete board;
        return nullptr;
    }
    board->setTag(kGameModeSlide);
    board->autorelease();
    return board;
}

bool LoopMode::init() {
    // Comes before the base init, because getBlackTileIndex answers column 0 for every row while
    // the list is empty.
    makeList();
    return GameModes::init() && buildControls();
}

bool LoopMode::buildControls() { return buildBar(0.3f, 0.5f, 0.3f); }

// The "Start" label stays: no hint shows the way in.
void LoopMode::reload() {
    GameModes::reload();
    barToMiddle();
}

void LoopMode::start() { GameModes::start(); }

void LoopMode::showAnimate() {
    unscheduleAllSelectors();
    m_bEnded = true;
    // At z 0 the explosion draws beneath the bar at 2.
    explode(0);
    runAction(engine::Sequence::create(engine::DelayTime::create(kExplosionDelay),
                                       engine::CallFunc::create([this] { end(); })));
}

void LoopMode::end() {
    removeExplosion();
    SlideMode::end();
}
