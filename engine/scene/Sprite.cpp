// Sprites: the quad of a texture rectangle, its colour, mirroring and trimming.
#include "engine/scene/Sprite.h"

#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

namespace {

// Builds sprites from textures, files or frames and keeps a four-corner quad ready to draw. Corner
// positions and texture coordinates are rebuilt when the rectangle, frame or mirroring changes,
// and vertex colours when the displayed colour, opacity or blend kind changes. Frames and flips
// pass through the three-argument setTextureRect, which reads the stored offset and flip flags, so
// these must be set before it is called. Drawing only moves the corners of the stored quad by the
// world transform; for a batched sprite draw submits nothing, and the batch fetches the same quad
// through transformedQuad.
template <class T>
T* finish(T* object, bool ok) {
    if (!ok) {
        // The object is not in an autorelease pool yet, so nothing else will free it.
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

Rect rectOfTexture(const Texture2D* texture) {
    if (!texture) return Rect::ZERO;
    // Dividing by the scale factor gives points: a content size of 200 × 100 at factor 2 becomes a
    // rectangle of 100 × 50. setTextureCoords multiplies by the same factor again.
    Size s = texture->getContentSize() / Director::getInstance()->getContentScaleFactor();
    return Rect(Point::ZERO, s);
}

}  // namespace

Sprite* Sprite::create() {
    Sprite* s = new Sprite();
    return finish(s, s->init());
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) { return createWithTexture(texture, rectOfTexture(texture)); }

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    Sprite* s = new Sprite();
    return finish(s, s->initWithTexture(texture, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log(LogLevel::Warning, "Sprite: createWithSpriteFrame of a null frame");
        return nullptr;
    }
    // A frame whose picture cannot be read is a missing file (the texture cache said so).
    Texture2D* texture = frame->getTexture();
    if (!texture && !frame->getTextureFilename().empty()) return nullptr;
    Sprite* s = createWithTexture(texture, frame->getRect());
    // createWithTexture has laid the rectangle out as upright and untrimmed; this second pass puts
    // in the frame's offset, rotation and original size.
    if (s) s->setDisplayFrame(frame);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

Sprite::~Sprite() { safeRelease(m_pTexture); }

// The empty rectangle makes draw skip the sprite until a rectangle or frame is set.
bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    m_sQuad = Quad();
    // The texture goes in before the rectangle because setTextureCoords divides by the texture's
    // pixel size. This call also fills the colours of the quad just reset, through
    // updateBlendFunc.
    setTexture(texture);
    setTextureRect(rect, false, rect.size);
    return true;
}

// ---- texture and rectangle ----

void Sprite::setTexture(Texture2D* texture) {
    if (m_pBatchNode && texture != m_pBatchNode->getTexture()) {
        log(LogLevel::Warning, "Sprite: a sprite in a batch keeps the batch's texture; setTexture ignored");
        return;
    }
    if (texture != m_pTexture) assignRetained(m_pTexture, texture);
    // Runs even when the texture is unchanged, so a blend function set by hand is replaced by the
    // texture's default on every accepted call.
    updateBlendFunc();
    // The rectangle stays the same in points, but its coordinates are fractions of the texture:
    // pixel 50 is u 0.5 in a texture 100 wide and 0.25 in one 200 wide.
    setTextureCoords(m_obRect);
}

void Sprite::updateBlendFunc() {
    // A sprite without a texture draws its colour, which is premultiplied like the textures.
    bool premultiplied = !m_pTexture || m_pTexture->hasPremultipliedAlpha();
    m_tBlendFunc = premultiplied ? BlendFunc::kPremultiplied : BlendFunc::kStraightAlpha;
    m_bOpacityModifyRGB = premultiplied;
    updateColor();
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// Centres the rectangle in the untrimmed size, then shifts it by the offset. With size 100 × 80, a
// 60 × 40 rectangle and offset (5, -10), the corner is at x = 5 + 20 = 25 and y = -10 + 20 = 10,
// so the quad spans 25 to 85 and 10 to 50. Mirrored in x the offset becomes -5 and the span 15 to
// 75, the reflection about the centre at 50.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // Must precede setTextureCoords, which picks its corner mapping from this flag.
    m_bRectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    Point offset = m_obUnflippedOffsetPositionFromCenter;
    if (m_bFlipX) offset.x = -offset.x;
    if (m_bFlipY) offset.y = -offset.y;
    m_obOffsetPosition.x = offset.x + (m_obContentSize.width - m_obRect.size.width) / 2.f;
    m_obOffsetPosition.y = offset.y + (m_obContentSize.height - m_obRect.size.height) / 2.f;

    float x1 = m_obOffsetPosition.x, y1 = m_obOffsetPosition.y;
    float x2 = x1 + m_obRect.size.width, y2 = y1 + m_obRect.size.height;
    m_sQuad.bl.x = x1, m_sQuad.bl.y = y1;
    m_sQuad.br.x = x2, m_sQuad.br.y = y1;
    m_sQuad.tl.x = x1, m_sQuad.tl.y = y2;
    m_sQuad.tr.x = x2, m_sQuad.tr.y = y2;
}

void Sprite::setVertexRect(const Rect& rect) { m_obRect = rect; }

void Sprite::setTextureCoords(const Rect& rect) {
    // Without a usable pixel size the old coordinates stay as they are; the check also keeps zero
    // out of the divisions below.
    if (!m_pTexture || m_pTexture->getPixelsWide() <= 0 || m_pTexture->getPixelsHigh() <= 0) return;
    float f = Director::getInstance()->getContentScaleFactor();
    float w = static_cast<float>(m_pTexture->getPixelsWide());
    float h = static_cast<float>(m_pTexture->getPixelsHigh());
    float x = rect.origin.x * f, y = rect.origin.y * f;
    float rw = rect.size.width * f, rh = rect.size.height * f;
    // v = 0 is the picture's top row, so the rectangle's top is its smaller v.
    if (m_bRectRotated) {
        // Stored a quarter turn clockwise: the sprite's left edge runs along the atlas's top.
        float left = x / w, right = (x + rh) / w;
        // Width and height are those of the upright sprite, so they trade places in the atlas. At
        // factor 1, a 60 × 40 rectangle at (10, 20) covers pixels 10 to 50 across and 20 to 80
        // down.
        float top = y / h, bottom = (y + rw) / h;
        // The sprite's horizontal axis runs along v here, so mirroring in x swaps v and mirroring
        // in y swaps u, the reverse of the upright case.
        if (m_bFlipX) std::swap(top, bottom);
        if (m_bFlipY) std::swap(left, right);
        m_sQuad.bl.u = left, m_sQuad.bl.v = top;
        m_sQuad.br.u = left, m_sQuad.br.v = bottom;
        m_sQuad.tl.u = right, m_sQuad.tl.v = top;
        m_sQuad.tr.u = right, m_sQuad.tr.v = bottom;
    } else {
        float left = x / w, right = (x + rw) / w;
        float top = y / h, bottom = (y + rh) / h;
        if (m_bFlipX) std::swap(left, right);
        if (m_bFlipY) std::swap(top, bottom);
        m_sQuad.bl.u = left, m_sQuad.bl.v = bottom;
        m_sQuad.br.u = right, m_sQuad.br.v = bottom;
        m_sQuad.tl.u = left, m_sQuad.tl.v = top;
        m_sQuad.tr.u = right, m_sQuad.tr.v = top;
    }
}

// ---- frames ----

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) {
        log(LogLevel::Warning, "Sprite: setDisplayFrame of a null frame; ignored");
        return;
    }
    // Stored unmirrored and ahead of setTextureRect, which applies the flip signs to a copy.
    m_obUnflippedOffsetPositionFromCenter = frame->getOffset();
    Texture2D* texture = frame->getTexture();
    if (texture != m_pTexture) setTexture(texture);
    m_bRectRotated = frame->isRotated();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setDisplayFrameWithAnimationName(const std::string& animationName, int index) {
    Animation* animation = AnimationCache::getInstance()->animationByName(animationName);
    if (!animation) return;
    const std::vector<AnimationFrame*>& frames = animation->getFrames();
    if (index < 0 || static_cast<size_t>(index) >= frames.size()) {
        log(LogLevel::Warning, "Sprite: animation '%s' has no frame %d", animationName.c_str(), index);
        return;
    }
    setDisplayFrame(frames[static_cast<size_t>(index)]->getSpriteFrame());
}

// The frame carries the unmirrored offset, so giving it back to setDisplayFrame applies this
// sprite's flips once, not twice.
SpriteFrame* Sprite::displayFrame() const {
    return SpriteFrame::createWithTexture(m_pTexture, m_obRect, m_bRectRotated, m_obUnflippedOffsetPositionFromCenter,
                                          m_obContentSize);
}

// Original size and mirroring are not compared. The rectangle is tested first, so a frame with
// another rectangle is turned down before getTexture can load its file.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getRect() == m_obRect && frame->getTexture() == m_pTexture &&
           frame->isRotated() == m_bRectRotated && frame->getOffset() == m_obUnflippedOffsetPositionFromCenter;
}

// ---- mirroring ----

void Sprite::setFlipX(bool flip) {
    if (flip == m_bFlipX) return;
    m_bFlipX = flip;
    // Mirroring moves a trimmed rectangle as well as swapping its coordinates, so the whole layout
    // is redone; passing the current content size keeps that size unchanged.
    setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

void Sprite::setFlipY(bool flip) {
    if (flip == m_bFlipY) return;
    m_bFlipY = flip;
    setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

// ---- colour ----

void Sprite::setOpacityModifyRGB(bool modify) {
    if (modify == m_bOpacityModifyRGB) return;
    m_bOpacityModifyRGB = modify;
    updateColor();
}

void Sprite::updateColor() {
    Color4B c(m_tDisplayedColor, m_cDisplayedOpacity);
    if (m_bOpacityModifyRGB) {
        // Multiplies with rounding to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100.
        // Alpha 255 leaves a channel unchanged and alpha 0 clears it. The product is computed as
        // int, so it cannot overflow a byte before the division.
        auto times = [&](uint8_t v) { return static_cast<uint8_t>((v * c.a + 127) / 255); };
        c.r = times(c.r);
        c.g = times(c.g);
        c.b = times(c.b);
    }
    m_sQuad.bl.color = m_sQuad.br.color = m_sQuad.tl.color = m_sQuad.tr.color = c;
}

// ---- drawing ----

Quad Sprite::transformedQuad(const AffineTransform& t) const {
    // Works on a copy: m_sQuad must stay in node space, or transforms would pile up from frame to
    // frame.
    Quad q = m_sQuad;
    for (QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        Point p = t.apply(Point(v->x, v->y));
        v->x = p.x;
        v->y = p.y;
    }
    return q;
}

void Sprite::draw() {
    if (m_pBatchNode) return;
    if (m_obRect.size.width <= 0.f || m_obRect.size.height <= 0.f) return;
    Renderer* renderer = SceneRenderer::activeRenderer();
    if (!renderer) return;
    // Texture name 0 stands for a sprite without a texture, which shows only its vertex colours.
    renderer->drawQuad(transformedQuad(m_tWorldTransform), m_pTexture ? m_pTexture->getName() : 0, m_tBlendFunc);
}

// ---- batching ----

void Sprite::setParent(Node* parent) {
    Node::setParent(parent);
    SpriteBatchNode* batch = dynamic_cast<SpriteBatchNode*>(parent);
    if (!batch) {
        Sprite* parentSprite = dynamic_cast<Sprite*>(parent);
        batch = parentSprite ? parentSprite->m_pBatchNode : nullptr;
    }
    // Passing null matters as much as passing a batch: it makes a sprite that left its batch draw
    // itself again.
    setBatchNodeInTree(batch);
}

// Descends through sprite children only, in line with setParent, where a parent that is neither a
// batch nor a sprite gives null.
void Sprite::setBatchNodeInTree(SpriteBatchNode* batch) {
    m_pBatchNode = batch;
    for (Node* child : m_children)
        if (Sprite* s = dynamic_cast<Sprite*>(child)) s->setBatchNodeInTree(batch);
}

}  // namespace engine
