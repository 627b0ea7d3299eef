// Desktop entry point. Until the window exists it runs the director headless for a few seconds
// of frames on a fixed clock and prints what happened.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace {

struct Options {
    int frames = 180;
    int width = 405;
    int height = 720;
};

bool parseOptions(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") continue;
        if (arg == "--frames" && i + 1 < argc) {
            out.frames = std::atoi(argv[++i]);
        } else if (arg == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &out.width, &out.height) != 2) return false;
        } else {
            return false;
        }
    }
    return out.frames > 0 && out.width > 0 && out.height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: marivel [--headless] [--frames N] [--size WxH]\n");
        return 2;
    }
    using namespace engine;
    Random::seed(1);
    Director* director = Director::getInstance();
    GLView* view = GLView::create("marivel");
    view->setFrameSize(static_cast<float>(options.width), static_cast<float>(options.height));
    view->setDesignResolutionSize(640.f, 640.f / options.width * options.height, ResolutionPolicy::NoBorder);
    director->setOpenGLView(view);

    Scene* scene = Scene::create();
    Size win = director->getWinSize();
    const int kTiles = 16;
    for (int i = 0; i < kTiles; ++i) {
        float w = win.width / 4.f, h = win.height / 4.f;
        LayerColor* tile = LayerColor::create(i % 2 ? Color4B(32, 32, 32, 255) : Color4B(245, 245, 245, 255), w, h);
        tile->setPosition(Point(w * static_cast<float>(i % 4), h * static_cast<float>(i / 4)));
        tile->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Point(0.f, -h / 2.f)), MoveBy::create(0.5f, Point(0.f, h / 2.f)), nullptr)));
        scene->addChild(tile);
    }
    director->runWithScene(scene);

    for (int f = 0; f < options.frames; ++f) director->stepFrame(1.f / 60.f);

    Node* first = scene->getChildren().empty() ? nullptr : scene->getChildren().front();
    std::printf("marivel: headless director ran %u frames (%.2f s at 60 fps)\n", director->getTotalFrames(),
                options.frames / 60.0);
    std::printf("  frame %dx%d, design %.0fx%.0f (no border)\n", options.width, options.height, win.width, win.height);
    std::printf("  scene: %zu tiles with %u running actions on the first; first tile at (%.1f, %.1f)\n",
                scene->getChildrenCount(), first ? first->getNumberOfRunningActions() : 0u,
                first ? first->getPositionX() : 0.f, first ? first->getPositionY() : 0.f);
    director->end();
    director->stepFrame(1.f / 60.f);
    return 0;
}
