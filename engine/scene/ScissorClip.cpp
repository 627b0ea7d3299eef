// Scissor clipping for views, on top of the renderer's nested scissor boxes.
#include "engine/scene/ScissorClip.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

ScissorClip::ScissorClip(const Rect& worldPoints) : m_bActive(push(worldPoints)) {}

ScissorClip::~ScissorClip() {
    if (m_bActive) pop();
}

bool ScissorClip::push(const Rect& worldPoints) {
    Renderer* renderer = Renderer::getInstance();
    // Layout code runs views without any surface (unit tests, start-up); no GL call is made then.
    if (renderer->getSurfaceWidth() <= 0 || renderer->getSurfaceHeight() <= 0) return false;
    renderer->pushScissor(worldPoints);
    return true;
}

void ScissorClip::pop() { Renderer::getInstance()->popScissor(); }

Rect ScissorClip::worldRectOf(const Node* node) {
    if (!node) return Rect::ZERO;
    const AffineTransform& visited = node->getWorldTransform();
    // A node never visited still holds the identity; its ancestors' transforms say where it is.
    AffineTransform world = visited == AffineTransform::IDENTITY ? node->nodeToWorldTransform() : visited;
    const Size& size = node->getContentSize();
    return world.apply(Rect(0.f, 0.f, size.width, size.height));
}

}  // namespace engine
