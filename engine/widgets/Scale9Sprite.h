// A picture cut into nine slices so that it stretches to any size with unstretched corners.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class SpriteFrame;
class Texture2D;

// Slices in drawing order, bottom row first.
enum class Scale9Slice { BottomLeft, Bottom, BottomRight, Left, Centre, Right, TopLeft, Top, TopRight };
constexpr int kScale9SliceCount = 9;

// Cap insets are the centre slice's rectangle inside the original picture (origin top-left, in
// points); a zero rectangle means the default, a third of each side. At any content size the
// corners keep their size, the edges stretch along one axis and the centre along both; a size
// smaller than two caps shrinks the caps in proportion. The slices are sprites of one texture
// drawn in a row, so the renderer batches them into one draw call. Colour and opacity cascade to
// the slices and to every child added (their cascading is switched on as they are added).
class Scale9Sprite : public Node {
public:
    // An empty one (no picture); a picture can be given later with setSpriteFrame.
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* createWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);
    // A new Scale9Sprite of the same picture with other insets.
    Scale9Sprite* resizableSpriteWithCapInsets(const Rect& capInsets) const;

    // Replaces the picture, keeping the content size; false (nothing changes) for a null frame.
    bool setSpriteFrame(SpriteFrame* frame);
    Texture2D* getTexture() const { return m_pTexture; }
    // The picture's rectangle size.
    const Size& getOriginalSize() const { return m_obOriginalSize; }

    // ---- size ----
    // Lays the slices out.
    void setContentSize(const Size& size) override;
    // The size asked for; the content size follows it.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return m_obPreferredSize; }

    // ---- insets ----
    void setCapInsets(const Rect& capInsets);
    // As given (a zero rectangle stands for the default).
    const Rect& getCapInsets() const { return m_obCapInsets; }
    // The caps in use, in points of the original picture.
    float getInsetLeft() const { return m_fInsetLeft; }
    float getInsetTop() const { return m_fInsetTop; }
    float getInsetRight() const { return m_fInsetRight; }
    float getInsetBottom() const { return m_fInsetBottom; }
    void setInsetLeft(float v);
    void setInsetTop(float v);
    void setInsetRight(float v);
    void setInsetBottom(float v);

    // ---- slices ----
    // Where a slice lies in this node's space at the current size.
    Rect getSliceRect(Scale9Slice slice) const { return m_sliceRects[static_cast<int>(slice)]; }
    // The slice's sprite, or null without a picture (or when the slice is empty).
    Sprite* getSlice(Scale9Slice slice) const { return m_slices[static_cast<int>(slice)]; }

    // ---- children and colour ----
    void addChild(Node* child) override;
    void addChild(Node* child, int zOrder) override;
    void addChild(Node* child, int zOrder, int tag) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return m_bOpacityModifyRGB; }

    ~Scale9Sprite() override;

protected:
    // For subclasses that make their own factories; a null texture gives an empty layout.
    bool initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets);

private:
    void applyInsets(float left, float top, float right, float bottom);
    void rebuildSlices();
    void layoutSlices();

    Texture2D* m_pTexture = nullptr;          // retained
    Rect m_obRect;                            // the picture inside the texture
    Size m_obOriginalSize;
    Size m_obPreferredSize;
    Rect m_obCapInsets;
    float m_fInsetLeft = 0.f, m_fInsetTop = 0.f, m_fInsetRight = 0.f, m_fInsetBottom = 0.f;
    Node* m_pSliceHolder = nullptr;           // a child below every other child; holds the slices
    Sprite* m_slices[kScale9SliceCount] = {}; // children of the holder
    Rect m_sliceRects[kScale9SliceCount];
    bool m_bOpacityModifyRGB = true;
};

}  // namespace engine
