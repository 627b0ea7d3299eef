// Sprite batches: one texture, one draw call for every visible sprite below.
#include "engine/scene/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Gathers the quads of all visible sprites below the node into one list and submits it with a
// single texture and blend function. visit sorts the children and computes the batch's world
// transform, then draw empties the list and has collect walk the subtree, composing transforms on
// the way down. Sprites refer back to the batch by a plain pointer, which the destructor clears
// before the batch goes.
SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned int capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned int capacity) {
    if (!texture) {
        log(LogLevel::Warning, "SpriteBatchNode: no texture; not created");
        return nullptr;
    }
    SpriteBatchNode* b = new SpriteBatchNode();
    if (!b->initWithTexture(texture, capacity)) {
        delete b;
        return nullptr;
    }
    b->autorelease();
    return b;
}

SpriteBatchNode::~SpriteBatchNode() {
    // Children that outlive the batch (retained elsewhere) must stop pointing at it.
    std::vector<Node*> children = m_children;
    // Reaches Sprite::setParent, which clears the batch pointer in the child's sprite descendants
    // too.
    for (Node* child : children) child->setParent(nullptr);
    safeRelease(m_pTexture);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned int capacity) {
    if (!Node::init()) return false;
    // Zero selects the default. The reserve is no limit; the vector grows when more quads arrive.
    m_uCapacity = capacity == 0 ? kDefaultCapacity : capacity;
    m_quads.reserve(m_uCapacity);
    setTexture(texture);
    return true;
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    assignRetained(m_pTexture, texture);
    m_tBlendFunc = !texture || texture->hasPremultipliedAlpha() ? BlendFunc::kPremultiplied : BlendFunc::kStraightAlpha;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log(LogLevel::Warning, "SpriteBatchNode: addChild of a null child; ignored");
        return;
    }
    Sprite* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log(LogLevel::Warning, "SpriteBatchNode: only sprites can be children; ignored");
        return;
    }
    // Textures are compared by pointer, so a separate texture object holding the same picture is
    // refused.
    if (sprite->getTexture() != m_pTexture) {
        log(LogLevel::Warning, "SpriteBatchNode: a sprite of another texture cannot join the batch; ignored");
        return;
    }
    Node::addChild(child, zOrder, tag);
}

void SpriteBatchNode::visit() {
    if (!m_bVisible) return;
    sortAllChildren();
    // The parent's world transform must already be up to date for this frame.
    m_tWorldTransform = m_pParent ? nodeToParentTransform().concat(m_pParent->getWorldTransform())
                                  : nodeToParentTransform();
    draw();
}

void SpriteBatchNode::draw() {
    m_quads.clear();
    // Collecting comes before the renderer check, so world transforms and the quad count are
    // refreshed even when nothing can be submitted.
    for (Node* child : m_children) collect(child, m_tWorldTransform);
    if (m_quads.empty() || !m_pTexture) return;
    Renderer* renderer = SceneRenderer::activeRenderer();
    if (!renderer) return;
    renderer->drawQuads(m_quads.data(), m_quads.size(), m_pTexture->getName(), m_tBlendFunc);
}

void SpriteBatchNode::collect(Node* node, const AffineTransform& parentWorld) {
    // An invisible node drops its whole subtree, and the world transforms below it keep their
    // previous values.
    if (!node->isVisible()) return;
    node->sortAllChildren();
    AffineTransform world = node->nodeToParentTransform().concat(parentWorld);
    Sprite* sprite = dynamic_cast<Sprite*>(node);
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    // Relies on the sort above, since it stops at the first child with z 0 or more. Children at z
    // -1, 0 and 2 give the order -1, the node itself, 0, 2.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) collect(children[i], world);
    if (sprite) {
        // Stored here because the batch does not run the sprite's own visit.
        sprite->m_tWorldTransform = world;
        // Same test as in Sprite::draw; an empty sprite adds no quad, but its children are still
        // collected.
        if (sprite->getTextureRect().size.width > 0.f && sprite->getTextureRect().size.height > 0.f)
            m_quads.push_back(sprite->transformedQuad(world));
    }
    for (; i < children.size(); ++i) collect(children[i], world);
}

}  // namespace engine
