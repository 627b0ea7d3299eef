// Lines up a node's children in a centred row or column, by their scaled sizes, and lets a
// node's whole subtree fade with it.
#pragma once

namespace engine {
class Node;
}

// A row centred on x = 0 of the node, first child on the left, every child at y = 0.
void alignChildrenHorizontallyWithPadding(engine::Node* node, float padding);
// A column centred on y = 0 of the node, first child at the top, every child at x = 0.
void alignChildrenVerticallyWithPadding(engine::Node* node, float padding);
// Every node below |node| takes its parent's opacity, so the subtree fades as one with |node|
// while |node| itself keeps its own (not a dimming layer's above it).
void fadeWithParent(engine::Node* node);
