// A node whose children show only inside (or, inverted, outside) the shape its stencil node draws.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    // Autoreleased; the stencil may be null (children then draw unclipped) and is retained.
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    // The stencil is placed in this node's space (its parent pointer names this node, though it
    // is not among the children), so it cannot be another node's child at the same time. It
    // enters and exits the scene with this node.
    void setStencil(Node* stencil);
    Node* getStencil() const { return m_pStencil; }
    // Inverted: children show outside the stencil's shape.
    void setInverted(bool inverted) { m_bInverted = inverted; }
    bool isInverted() const { return m_bInverted; }
    // 1: every quad the stencil draws counts whole; below 1: only its texels with more alpha
    // than this count (textured stencils such as sprites). Clamped to [0, 1].
    void setAlphaThreshold(float threshold);
    float getAlphaThreshold() const { return m_fAlphaThreshold; }

    // Draws the stencil into the stencil buffer, then the children clipped; levels nest. With
    // no stencil bit left the children draw unclipped (the renderer logs once).
    void visit() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

protected:
    ClippingNode() = default;
    bool initWithStencil(Node* stencil);

private:
    Node* m_pStencil = nullptr;         // retained
    bool m_bInverted = false;
    float m_fAlphaThreshold = 1.f;
};

}  // namespace engine
