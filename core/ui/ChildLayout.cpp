// Row and column layout: total extent first, then each child placed by its scaled size.
#include "core/ui/ChildLayout.h"

#include <vector>

#include "engine/scene/Node.h"

// Places children along one axis in two passes, first summing scaled sizes and gaps, then walking
// from one edge; fadeWithParent separately switches on opacity cascading below a node. Widths 40
// and 60 with padding 20 make 120, so the centres land at -40 and 30.
void alignChildrenHorizontallyWithPadding(engine::Node* node, float padding) {
    if (!node || node->getChildrenCount() == 0) return;
    const std::vector<engine::Node*>& children = node->getChildren();
    float total = padding * static_cast<float>(children.size() - 1);
    for (engine::Node* child : children) total += child->getContentSize().width * child->getScaleX();
    float x = -total / 2.f;
    for (engine::Node* child : children) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2.f, 0.f);
        x += w + padding;
    }
}

void alignChildrenVerticallyWithPadding(engine::Node* node, float padding) {
    if (!node || node->getChildrenCount() == 0) return;
    const std::vector<engine::Node*>& children = node->getChildren();
    // The early return for no children keeps size() - 1 from wrapping around.
    float total = padding * static_cast<float>(children.size() - 1);
    for (engine::Node* child : children) total += child->getContentSize().height * child->getScaleY();
    float y = total / 2.f;
    for (engine::Node* child : children) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0.f, y - h / 2.f);
        y -= h + padding;
    }
}

// Recurses through the children only, so the node's own setting stays; the node must not be null.
void fadeWithParent(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
        child->setCascadeOpacityEnabled(true);
        fadeWithParent(child);
    }
}
