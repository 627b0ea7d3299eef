// Clips everything drawn while it lives to a rectangle in world (design) points; clips nest.
//
// Scroll views and other clipped views hold one around their children's visit:
//     ScissorClip clip(ScissorClip::worldRectOf(this));
//     Node::visit();
// The renderer turns the rectangle into framebuffer pixels through its projection (the GL view's
// design size and viewport on screen, the render texture's inside one), intersects it with the
// box already in force and restores that box when the clip goes.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class Node;

class ScissorClip {
public:
    explicit ScissorClip(const Rect& worldPoints);
    ~ScissorClip();
    ScissorClip(const ScissorClip&) = delete;
    ScissorClip& operator=(const ScissorClip&) = delete;

    // The same without a scope; every push needs its pop. Without a drawing surface (no GL
    // context yet) nothing is clipped and push returns false; pop must then not be called.
    static bool push(const Rect& worldPoints);
    static void pop();

    // The node's content rectangle (0, 0, content size) in world points, from the transform of
    // its last visit (or its current one when it has not been visited yet); rotated nodes get
    // the rectangle around their corners.
    static Rect worldRectOf(const Node* node);

    bool isActive() const { return m_bActive; }

private:
    bool m_bActive = false;
};

}  // namespace engine
