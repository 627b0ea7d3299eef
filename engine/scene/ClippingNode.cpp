// Stencil clipping: the stencil node shapes a mask level, the children draw through it.
#include "engine/scene/ClippingNode.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a separate stencil node as a mask and then the ordinary children through it. The stencil
// is not in the child list, so every scene event and the cleanup are passed on to it by hand.
// While drawing, the renderer's mask calls must keep their order: begin, draw the stencil, end,
// draw the children, pop.
ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    if (!node->initWithStencil(stencil)) {
        // Not autoreleased yet, so a failed node is deleted directly.
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

ClippingNode::~ClippingNode() {
    if (m_pStencil) {
        // The stencil may outlive this node if others retain it, so its parent pointer must be
        // cleared.
        m_pStencil->setParent(nullptr);
        safeRelease(m_pStencil);
    }
}

bool ClippingNode::initWithStencil(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == m_pStencil) return;
    // A refusal leaves the current stencil in place.
    if (stencil && stencil->getParent()) {
        log(LogLevel::Error, "ClippingNode: refused a stencil that already has a parent");
        return;
    }
    if (m_pStencil) {
        // Exits while its parent is still set, and before assignRetained gives up the reference.
        if (m_bRunning) m_pStencil->onExit();
        m_pStencil->setParent(nullptr);
    }
    assignRetained(m_pStencil, stencil);
    if (m_pStencil) {
        m_pStencil->setParent(this);
        // A stencil set on a running node has missed both enter events, so it gets them now.
        if (m_bRunning) {
            m_pStencil->onEnter();
            m_pStencil->onEnterTransitionDidFinish();
        }
    }
}

void ClippingNode::setAlphaThreshold(float threshold) {
    // Only NaN differs from itself, so it ends as 1: -0.2 gives 0, 1.5 gives 1, NaN gives 1.
    m_fAlphaThreshold = threshold < 0.f ? 0.f : (threshold > 1.f || threshold != threshold ? 1.f : threshold);
}

void ClippingNode::visit() {
    if (!m_bVisible) return;
    Renderer* renderer = Renderer::getInstance();
    if (!m_pStencil || renderer->getSurfaceWidth() <= 0) {
        Node::visit();
        return;
    }
    // The stencil is drawn in this node's space, so its transform comes first.
    m_tWorldTransform = m_pParent ? nodeToParentTransform().concat(m_pParent->getWorldTransform())
                                  : nodeToParentTransform();
    // When no mask could be started there is nothing to end or pop, so the children are drawn
    // plainly.
    if (!renderer->beginStencilMask(m_bInverted, m_fAlphaThreshold)) {
        Node::visit();
        return;
    }
    // Keeps the stencil alive should a draw of it replace it.
    Node* stencil = m_pStencil;
    stencil->retain();
    stencil->visit();
    stencil->release();
    // Ends the drawing of the mask; the clipping itself lasts until popStencil, after the
    // children.
    renderer->endStencilMask();
    Node::visit();
    renderer->popStencil();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_pStencil) m_pStencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (m_pStencil) m_pStencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (m_pStencil) m_pStencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    // Leaving reverses entering: the stencil exits before this node, having entered after it.
    if (m_pStencil) m_pStencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (m_pStencil) m_pStencil->cleanup();
    Node::cleanup();
}

}  // namespace engine
