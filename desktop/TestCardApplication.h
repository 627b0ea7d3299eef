// The engine's test card as the application the glue launches (`marivel --card`): the toolkit's
// widgets on one scene, with no game behind them.
#pragma once

#include "engine/glue/Application.h"

namespace desktop {

class TestCardApplication : public engine::Application {
public:
    // The game's design: 640 points wide, as tall as the frame's proportions make it.
    bool applicationDidFinishLaunching(engine::GLView* view) override;
    // The card has nothing to stop or save.
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace desktop
