// A node that shows a rectangle of a texture (or, without one, a box of its colour).
#pragma once

#include <string>

#include "engine/actions/Flippable.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

class Sprite : public Node, public Flippable {
public:
    // All autoreleased, anchored at their centre. A file that cannot be read, or an unknown
    // frame name, gives null (the texture or frame cache logs it once).
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    // ---- texture and rectangle ----
    // Keeps the rectangle; the blend function and opacity-modifies-RGB follow the texture's
    // alpha kind. Inside a batch, only the batch's texture is taken.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_pTexture; }
    // In points; the content size becomes the rectangle's size. A rectangle larger than the
    // picture samples its clamped edge.
    virtual void setTextureRect(const Rect& rect);
    // A trimmed or atlas-rotated rectangle inside an untrimmed picture of the size.
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_obRect; }
    bool isTextureRectRotated() const { return m_bRectRotated; }
    // Where the shown rectangle starts inside the content, in points.
    const Point& getOffsetPosition() const { return m_obOffsetPosition; }

    // ---- frames ----
    virtual void setDisplayFrame(SpriteFrame* frame);
    // A new, autoreleased frame describing what is shown now.
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // Frame `index` of the animation cache's animation; an unknown name or index is logged and
    // changes nothing.
    void setDisplayFrameWithAnimationName(const std::string& animationName, int index);

    // ---- mirroring ----
    void setFlipX(bool flip) override;
    void setFlipY(bool flip) override;
    bool isFlipX() const { return m_bFlipX; }
    bool isFlipY() const { return m_bFlipY; }

    // ---- blending and colour ----
    void setBlendFunc(const BlendFunc& blend) { m_tBlendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_tBlendFunc; }
    // On (premultiplied textures): the vertex colour is colour × opacity.
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return m_bOpacityModifyRGB; }

    // ---- drawing ----
    // Submits the quad, unless a batch draws this sprite.
    void draw() override;
    // Corners in node space, texture coordinates and vertex colours.
    const Quad& getQuad() const { return m_sQuad; }
    // The quad with its corners through the transform (the world transform for drawing).
    Quad transformedQuad(const AffineTransform& transform) const;

    // ---- batching ----
    // The batch that draws this sprite: its parent's, when the parent is a batch or a batched
    // sprite; null otherwise. Kept up to date as the sprite moves between parents.
    SpriteBatchNode* getBatchNode() const { return m_pBatchNode; }
    void setParent(Node* parent) override;

protected:
    Sprite() = default;
    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    void updateColor() override;

    // Labels and other sprite kinds that change the picture refresh the quad through these.
    void setTextureCoords(const Rect& rect);
    void setVertexRect(const Rect& rect);

    Texture2D* m_pTexture = nullptr;        // retained
    Rect m_obRect;
    bool m_bRectRotated = false;
    Point m_obOffsetPosition;
    Point m_obUnflippedOffsetPositionFromCenter;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
    BlendFunc m_tBlendFunc = BlendFunc::kPremultiplied;
    bool m_bOpacityModifyRGB = true;
    Quad m_sQuad;
    SpriteBatchNode* m_pBatchNode = nullptr;   // not retained: an ancestor

private:
    friend class SpriteBatchNode;   // writes the world transforms of the sprites it draws

    void updateBlendFunc();
    void setBatchNodeInTree(SpriteBatchNode* batch);
};

}  // namespace engine
