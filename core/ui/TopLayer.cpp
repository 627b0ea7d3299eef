// Pages added over the running scene.
#include "core/ui/TopLayer.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

bool addOverRunningScene(engine::Node* node, int zOrder) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || !node) return false;
    int z = zOrder;
    for (engine::Node* child : scene->getChildren()) z = std::max(z, child->getZOrder());
    scene->addChild(node, z);
    return true;
}
