// A layer filled with one colour and opacity.
#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // The window's size when no size is given.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    void changeWidth(float w);
    void changeHeight(float h);
    void changeWidthAndHeight(float w, float h);
    void setContentSize(const Size& s) override;

    const BlendFunc& getBlendFunc() const { return m_tBlendFunc; }
    void setBlendFunc(const BlendFunc& f) { m_tBlendFunc = f; }

    void draw() override;

    // For the renderer: corners bottom-left, bottom-right, top-left, top-right, in node space,
    // and their colours, premultiplied by the displayed opacity to suit the blend function.
    const Point* getSquareVertices() const { return m_squareVertices; }
    const Color4F* getSquareColors() const { return m_squareColors; }

protected:
    virtual bool initWithColor(const Color4B& color, float width, float height);
    bool init() override;
    void updateColor() override;

    BlendFunc m_tBlendFunc = BlendFunc::kPremultiplied;
    Color4F m_squareColors[4];
    Point m_squareVertices[4];
};

}  // namespace engine
