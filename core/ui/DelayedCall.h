// Calls a node's own handler after a delay; a newer request on the node replaces a pending one.
#pragma once

#include "engine/base/Selectors.h"

namespace engine {
class Node;
class Ref;
}

// The action tag that marks a pending delayed call on a node.
constexpr int kDelayedCallActionTag = 65512345;

// (node->*handler)() after delay seconds.
void performSelectorAfterDelay(engine::Node* node, engine::SEL_CallFunc handler, float delay);
// (node->*handler)(node) after delay seconds.
void performSelectorAfterDelay(engine::Node* node, engine::SEL_CallFuncN handler, float delay);
// (node->*handler)(object) after delay seconds; the object is kept alive until then.
void performSelectorAfterDelay(engine::Node* node, engine::SEL_CallFuncO handler, engine::Ref* object, float delay);
