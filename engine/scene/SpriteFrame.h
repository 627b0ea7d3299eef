// A rectangle of a texture that a sprite shows: where it is, whether the atlas turned it, and how it was trimmed.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // Rectangles in points. A frame made from a file loads its texture through the texture cache
    // when first asked (so frames can be described before a GL context exists).
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    static SpriteFrame* create(const std::string& file, const Rect& rect, bool rotated, const Point& offset,
                               const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                          const Size& originalSize);
    ~SpriteFrame() override;

    // Autoreleased; shares the texture.
    SpriteFrame* clone() const;

    // Null when the file cannot be read (the cache logs it).
    Texture2D* getTexture() const;
    void setTexture(Texture2D* texture);
    const std::string& getTextureFilename() const { return m_sTextureFilename; }

    // In points; the pixel rectangle follows by the director's content scale factor.
    const Rect& getRect() const { return m_obRect; }
    void setRect(const Rect& rect);
    Rect getRectInPixels() const;
    // The picture is stored turned a quarter turn clockwise in the atlas: the rectangle's
    // width runs down the texture.
    bool isRotated() const { return m_bRotated; }
    void setRotated(bool rotated) { m_bRotated = rotated; }
    // Where the trimmed rectangle's centre sits from the untrimmed picture's centre, in points.
    const Point& getOffset() const { return m_obOffset; }
    void setOffset(const Point& offset) { m_obOffset = offset; }
    // The untrimmed picture's size, in points.
    const Size& getOriginalSize() const { return m_obOriginalSize; }
    void setOriginalSize(const Size& size) { m_obOriginalSize = size; }

private:
    SpriteFrame() = default;

    mutable Texture2D* m_pTexture = nullptr;    // retained; loaded lazily from the file name
    mutable bool m_bLoadTried = false;
    std::string m_sTextureFilename;
    Rect m_obRect;
    bool m_bRotated = false;
    Point m_obOffset;
    Size m_obOriginalSize;
};

}  // namespace engine
