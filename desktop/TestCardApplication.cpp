// The card's launch: the design resolution, then its one scene.
#include "desktop/TestCardApplication.h"

#include "desktop/TestCard.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace desktop {

namespace {
// Fixes the design width, takes the height from the frame's proportions, then gives the director
// the test card scene to run.
constexpr float kDesignWidth = 640.f;
}

bool TestCardApplication::applicationDidFinishLaunching(engine::GLView* view) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size frame = view->getFrameSize();
    // A frame of 1280 by 1920 gives 640 / 1280 * 1920 = 960 points of height.
    view->setDesignResolutionSize(kDesignWidth, kDesignWidth / frame.width * frame.height,
                                  engine::ResolutionPolicy::NoBorder);
    director->runWithScene(TestCard::createScene());
    return true;
}

}  // namespace desktop
