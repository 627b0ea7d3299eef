// The slide game without its hint: the same board, bar and list, its best under "LoopMode".
// No screen of the game starts it; the runner does (--mode loop).
#pragma once

#include "core/game/levels/SlideMode.h"

class LoopMode : public SlideMode {
public:
    static constexpr const char* kName = "LoopMode";

    // Autoreleased, 4 x 4, tagged 14 like the slide mode; the caller adds it to the running
    // scene at tag 898 and reloads it.
    static LoopMode* create();

    void reload() override;
    void start() override;
    void end() override;
    void showAnimate() override;
    const char* resultName() const override { return kName; }

protected:
    LoopMode() = default;
    bool init() override;
    bool buildControls() override;
};
