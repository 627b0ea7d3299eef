// Sprite frames: a texture (or its file name) and the rectangle shown from it.
#include "engine/scene/SpriteFrame.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

// Describes a piece of a texture: its rectangle, rotation, trim offset and original size. The
// texture is either handed in or loaded from the file name when getTexture is first called. A flag
// shared by getTexture, setTexture and clone limits a frame to one load attempt, whether or not it
// succeeds.
SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    return create(file, rect, false, Point::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect, bool rotated, const Point& offset,
                                 const Size& originalSize) {
    SpriteFrame* f = new SpriteFrame();
    f->m_sTextureFilename = file;
    f->m_obRect = rect;
    f->m_bRotated = rotated;
    f->m_obOffset = offset;
    f->m_obOriginalSize = originalSize;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Point::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                            const Size& originalSize) {
    SpriteFrame* f = create("", rect, rotated, offset, originalSize);
    f->setTexture(texture);
    return f;
}

SpriteFrame::~SpriteFrame() { safeRelease(m_pTexture); }

SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* f = create(m_sTextureFilename, m_obRect, m_bRotated, m_obOffset, m_obOriginalSize);
    if (m_pTexture) f->setTexture(m_pTexture);
    // Replaces the flag that setTexture set. A clone of a frame not yet loaded can still load its
    // own texture, while a clone of one whose load failed does not try again.
    f->m_bLoadTried = m_bLoadTried;
    return f;
}

Texture2D* SpriteFrame::getTexture() const {
    if (!m_pTexture && !m_bLoadTried && !m_sTextureFilename.empty()) {
        m_bLoadTried = true;   // a missing file is logged by the cache once, not on every ask
        Texture2D* t = TextureCache::getInstance()->addImage(m_sTextureFilename);
        assignRetained(m_pTexture, t);
    }
    // The frame keeps its own reference; a caller that needs the texture for longer must retain
    // it.
    return m_pTexture;
}

void SpriteFrame::setTexture(Texture2D* texture) {
    assignRetained(m_pTexture, texture);
    // Set for null as well, so clearing the texture does not bring back loading by file name.
    m_bLoadTried = true;
}

void SpriteFrame::setRect(const Rect& rect) { m_obRect = rect; }

Rect SpriteFrame::getRectInPixels() const {
    // At factor 2, a rectangle at (10, 20) of 30 × 40 points becomes (20, 40) and 60 × 80 pixels.
    float f = Director::getInstance()->getContentScaleFactor();
    return Rect(m_obRect.origin.x * f, m_obRect.origin.y * f, m_obRect.size.width * f, m_obRect.size.height * f);
}

}  // namespace engine
