// The root node of a screen.
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

// Creates the root node of a screen, taking its size from the director's window once, at
// initialisation, with a centred anchor ignored for positioning.
Scene* Scene::create() {
    Scene* s = new Scene();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Scene::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
