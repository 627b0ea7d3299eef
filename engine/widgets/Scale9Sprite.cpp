// Nine-slice layout: slices are cut from the picture once and re-placed on every size change.
#include "engine/widgets/Scale9Sprite.h"

#include <algorithm>
#include <climits>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

namespace {
// Draws a picture cut into a three by three grid, so that the corners keep their size while the
// edges and centre stretch to the content size. Insets go through applyInsets, which checks them;
// rebuildSlices then cuts sprites from the texture, and layoutSlices places and scales them. New
// insets or a new texture need both steps, a new size only the layout. The slices live in a holder
// node of their own, apart from the children that callers add.
constexpr int kSliceHolderZ = INT_MIN;

// Cuts a length into cap, middle, cap; caps shrink in proportion when the length is too short.
void splitLength(float length, float capLow, float capHigh, float out[3]) {
    float caps = capLow + capHigh;
    // Example: caps 10 and 30 in a length of 20 give k = 0.5 and the parts 5, 0, 15; in a length
    // of 100 they give 10, 60, 30. The second test keeps the division away from zero.
    if (length < caps && caps > 0.f) {
        float k = std::max(0.f, length) / caps;
        out[0] = capLow * k;
        out[1] = 0.f;
        out[2] = capHigh * k;
        return;
    }
    out[0] = capLow;
    out[1] = length - caps;
    out[2] = capHigh;
}
}  // namespace

// A null texture is allowed: the node gets a zero size and no slices, and setSpriteFrame can
// supply a picture later.
Scale9Sprite* Scale9Sprite::create() { return createWithTexture(nullptr, Rect::ZERO, Rect::ZERO); }

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) return nullptr;
    return createWithTexture(t, Rect(Point::ZERO, t->getContentSize()), Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) return nullptr;
    return createWithTexture(t, rect, capInsets);
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) return nullptr;
    return createWithTexture(t, Rect(Point::ZERO, t->getContentSize()), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets) {
    Scale9Sprite* s = new Scale9Sprite();
    if (!s->initWithTexture(texture, rect, capInsets)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !frame->getTexture()) {
        log("Scale9Sprite: no sprite frame to slice");
        return nullptr;
    }
    if (frame->isRotated()) log("Scale9Sprite: rotated frames are sliced as they lie in the atlas");
    return createWithTexture(frame->getTexture(), frame->getRect(), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!f) {
        log("Scale9Sprite: no sprite frame named \"%s\"", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(f, capInsets);
}

Scale9Sprite* Scale9Sprite::resizableSpriteWithCapInsets(const Rect& capInsets) const {
    // The new sprite shares the texture and rectangle but starts at the picture's size, not at
    // this sprite's current size.
    return createWithTexture(m_pTexture, m_obRect, capInsets);
}

Scale9Sprite::~Scale9Sprite() {
    if (m_pTexture) m_pTexture->release();
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    m_pSliceHolder = Node::create();
    m_pSliceHolder->setCascadeColorEnabled(true);
    m_pSliceHolder->setCascadeOpacityEnabled(true);
    // The lowest z order keeps the slices behind callers' children.
    Node::addChild(m_pSliceHolder, kSliceHolderZ);
    if (texture) texture->retain();
    m_pTexture = texture;
    m_obRect = rect;
    m_obOriginalSize = rect.size;
    m_obCapInsets = capInsets;
    if (capInsets.equals(Rect::ZERO)) {
        applyInsets(rect.size.width / 3.f, rect.size.height / 3.f, rect.size.width / 3.f, rect.size.height / 3.f);
    } else {
        // capInsets is the middle area in picture coordinates, so its far edges are turned into
        // margins. Example: origin (10, 12), size 20 x 16 in a 40 x 50 picture gives left 10, top
        // 12, right 40 - 30 = 10, bottom 50 - 28 = 22.
        applyInsets(capInsets.getMinX(), capInsets.getMinY(), rect.size.width - capInsets.getMaxX(),
                    rect.size.height - capInsets.getMaxY());
    }
    m_obPreferredSize = rect.size;
    // The base version is enough, because rebuildSlices ends with a layout.
    Node::setContentSize(rect.size);
    rebuildSlices();
    return true;
}

bool Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) {
        log("Scale9Sprite: no sprite frame to slice");
        return false;
    }
    Size keep = getContentSize();
    Texture2D* t = frame->getTexture();
    // Retained before the old one is released, so a frame from the texture already in use cannot
    // drop its last reference in between.
    t->retain();
    if (m_pTexture) m_pTexture->release();
    m_pTexture = t;
    m_obRect = frame->getRect();
    // Must precede setCapInsets, which measures the insets against this size.
    m_obOriginalSize = m_obRect.size;
    setCapInsets(m_obCapInsets);
    setContentSize(keep);
    return true;
}

void Scale9Sprite::applyInsets(float left, float top, float right, float bottom) {
    // One misfit discards all four values: left 30 and right 30 on a picture 50 wide become 16.67
    // each, and top and bottom become thirds of the height. The sums may exceed the picture by
    // 0.001 to allow for float rounding.
    const Size& o = m_obOriginalSize;
    // Caps that do not fit the picture are refused back to the default thirds.
    bool fits = left >= 0.f && top >= 0.f && right >= 0.f && bottom >= 0.f && left + right <= o.width + 1e-3f &&
                top + bottom <= o.height + 1e-3f;
    if (!fits) {
        log("Scale9Sprite: cap insets %g,%g,%g,%g do not fit a %gx%g picture; using thirds", static_cast<double>(left),
            static_cast<double>(top), static_cast<double>(right), static_cast<double>(bottom),
            static_cast<double>(o.width), static_cast<double>(o.height));
        left = right = o.width / 3.f;
        top = bottom = o.height / 3.f;
    }
    m_fInsetLeft = left;
    m_fInsetTop = top;
    m_fInsetRight = right;
    m_fInsetBottom = bottom;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    // The rectangle is kept as given, so setSpriteFrame can apply it again to a picture of another
    // size.
    m_obCapInsets = capInsets;
    const Size& o = m_obOriginalSize;
    if (capInsets.equals(Rect::ZERO)) {
        applyInsets(o.width / 3.f, o.height / 3.f, o.width / 3.f, o.height / 3.f);
    } else {
        applyInsets(capInsets.getMinX(), capInsets.getMinY(), o.width - capInsets.getMaxX(),
                    o.height - capInsets.getMaxY());
    }
    rebuildSlices();
}

// The four single-inset setters check the new value together with the other three, so the order of
// calls matters. Example: on a picture 30 wide with thirds of 10, left 25 is refused since 25 + 10
// > 30, but it fits once right has been lowered to 5.
void Scale9Sprite::setInsetLeft(float v) {
    applyInsets(v, m_fInsetTop, m_fInsetRight, m_fInsetBottom);
    rebuildSlices();
}

void Scale9Sprite::setInsetTop(float v) {
    applyInsets(m_fInsetLeft, v, m_fInsetRight, m_fInsetBottom);
    rebuildSlices();
}

void Scale9Sprite::setInsetRight(float v) {
    applyInsets(m_fInsetLeft, m_fInsetTop, v, m_fInsetBottom);
    rebuildSlices();
}

void Scale9Sprite::setInsetBottom(float v) {
    applyInsets(m_fInsetLeft, m_fInsetTop, m_fInsetRight, v);
    rebuildSlices();
}

void Scale9Sprite::rebuildSlices() {
    // Pointers are cleared as well, so cells skipped below stay null and layoutSlices passes over
    // them.
    for (Sprite*& s : m_slices) {
        if (s) m_pSliceHolder->removeChild(s, true);
        s = nullptr;
    }
    if (m_pTexture) {
        // Columns left to right, rows top to bottom in the picture (texture rows run down).
        const Size& o = m_obOriginalSize;
        float colX[3] = {0.f, m_fInsetLeft, o.width - m_fInsetRight};
        float colW[3] = {m_fInsetLeft, o.width - m_fInsetLeft - m_fInsetRight, m_fInsetRight};
        // Row 0 is the bottom one, to match the layout, where y grows upwards. Example: height 50,
        // top 12, bottom 22 give rowY 28, 12, 0 and rowH 22, 16, 12.
        float rowY[3] = {o.height - m_fInsetBottom, m_fInsetTop, 0.f};   // bottom, middle, top row
        float rowH[3] = {m_fInsetBottom, o.height - m_fInsetTop - m_fInsetBottom, m_fInsetTop};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                // A zero inset leaves an empty column or row, for which no sprites are made.
                if (colW[col] <= 0.f || rowH[row] <= 0.f) continue;
                // Offset by the rectangle's origin, as the picture may be just a part of the
                // texture.
                Rect piece(m_obRect.origin.x + colX[col], m_obRect.origin.y + rowY[row], colW[col], rowH[row]);
                Sprite* s = Sprite::createWithTexture(m_pTexture, piece);
                if (!s) continue;
                s->setAnchorPoint(Point::ZERO);
                s->setCascadeColorEnabled(true);
                s->setCascadeOpacityEnabled(true);
                s->setOpacityModifyRGB(m_bOpacityModifyRGB);
                m_pSliceHolder->addChild(s, row * 3 + col);
                // Pushes the tint and opacity already in effect into the new slice, so recutting a
                // faded sprite keeps its look.
                s->updateDisplayedColor(m_pSliceHolder->getDisplayedColor());
                s->updateDisplayedOpacity(m_pSliceHolder->getDisplayedOpacity());
                m_slices[row * 3 + col] = s;
            }
        }
    }
    // Runs without a texture too, so m_sliceRects follows the content size even then.
    layoutSlices();
}

void Scale9Sprite::layoutSlices() {
    const Size& size = getContentSize();
    float w[3], h[3];
    splitLength(size.width, m_fInsetLeft, m_fInsetRight, w);
    // Bottom goes before top because row 0 is the bottom row.
    splitLength(size.height, m_fInsetBottom, m_fInsetTop, h);
    // Example: width 100 with caps 10 and 30 gives columns at 0, 10 and 70.
    float x[3] = {0.f, w[0], w[0] + w[1]};
    float y[3] = {0.f, h[0], h[0] + h[1]};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            int i = row * 3 + col;
            m_sliceRects[i] = Rect(x[col], y[row], w[col], h[row]);
            Sprite* s = m_slices[i];
            if (!s) continue;
            const Size& piece = s->getContentSize();
            s->setPosition(Point(x[col], y[row]));
            // A middle piece 20 wide that must fill 80 gets scale 4; a piece without width gets 0
            // instead of a division by zero.
            s->setScaleX(piece.width > 0.f ? w[col] / piece.width : 0.f);
            s->setScaleY(piece.height > 0.f ? h[row] / piece.height : 0.f);
        }
    }
}

void Scale9Sprite::setContentSize(const Size& size) {
    Size s(std::max(0.f, size.width), std::max(0.f, size.height));
    Node::setContentSize(s);
    m_obPreferredSize = s;
    // The holder is null until initWithTexture makes it; before that a size is only stored.
    if (m_pSliceHolder) layoutSlices();
}

void Scale9Sprite::setPreferredSize(const Size& size) { setContentSize(size); }

// The shorter overloads fill in the child's own z order and tag and end in the three-argument one,
// which ignores a null child.
void Scale9Sprite::addChild(Node* child) { addChild(child, child ? child->getZOrder() : 0); }

void Scale9Sprite::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->getTag() : kNodeTagInvalid);
}

void Scale9Sprite::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    // Read before the base call, which may set the parent. A child that already had one, or that
    // was not attached to this node, keeps its colour settings untouched.
    bool fresh = child->getParent() == nullptr;
    Node::addChild(child, zOrder, tag);
    if (!fresh || child->getParent() != this) return;
    child->setCascadeColorEnabled(true);
    child->setCascadeOpacityEnabled(true);
    child->updateDisplayedColor(getDisplayedColor());
    child->updateDisplayedOpacity(getDisplayedOpacity());
}

void Scale9Sprite::setOpacityModifyRGB(bool modify) {
    // Stored as well as applied, because rebuildSlices gives it to slices cut later.
    m_bOpacityModifyRGB = modify;
    for (Sprite* s : m_slices)
        if (s) s->setOpacityModifyRGB(modify);
}

}  // namespace engine
