// The root of a screen: a node the size of the window, anchored at its bottom-left corner.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();

protected:
    bool init() override;
};

}  // namespace engine
