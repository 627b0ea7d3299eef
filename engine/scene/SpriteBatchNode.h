// A node that draws all the sprites under it, which share its texture, in one draw call.
#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class Texture2D;

class SpriteBatchNode : public Node {
public:
    static constexpr unsigned int kDefaultCapacity = 29;

    // Autoreleased; null when the file cannot be read (the texture cache logs it) or the texture
    // is null. The capacity is a hint for how many quads to reserve.
    static SpriteBatchNode* create(const std::string& file, unsigned int capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned int capacity = kDefaultCapacity);
    ~SpriteBatchNode() override;

    // Only sprites of the batch's texture are taken; others are refused with a log line. Their
    // own sprite children (glyphs of a label, say) are drawn with the batch's texture too.
    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;

    Texture2D* getTexture() const { return m_pTexture; }
    // The blend function follows the texture's alpha kind.
    void setTexture(Texture2D* texture);
    void setBlendFunc(const BlendFunc& blend) { m_tBlendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_tBlendFunc; }
    unsigned int getCapacity() const { return m_uCapacity; }
    // Quads submitted by the last draw.
    size_t getQuadCount() const { return m_quads.size(); }

    // Computes the world transforms of the whole subtree and draws it here, in visit order
    // (children below z 0, a sprite itself, then the rest); the sprites' own draw is not called.
    void visit() override;
    void draw() override;

protected:
    SpriteBatchNode() = default;
    bool initWithTexture(Texture2D* texture, unsigned int capacity);

private:
    void collect(Node* node, const AffineTransform& parentWorld);

    Texture2D* m_pTexture = nullptr;    // retained
    BlendFunc m_tBlendFunc = BlendFunc::kPremultiplied;
    unsigned int m_uCapacity = kDefaultCapacity;
    std::vector<Quad> m_quads;          // this frame's, in world points
};

}  // namespace engine
