// A rectangle of one colour; the renderer draws its four corners.
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Director.h"

namespace engine {

// Builds a one-colour rectangle from two arrays: setContentSize fills the corner positions,
// updateColor fills the corner colours, and draw joins both into a single quad in world space. The
// result is autoreleased, so a caller that wants to keep it must add it to a parent or retain it.
LayerColor* LayerColor::create() {
    LayerColor* l = new LayerColor();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* l = new LayerColor();
    if (!l->initWithColor(color, width, height)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

// Starts as transparent black, and draw skips opacity 0, so nothing shows until an opacity is set.
bool LayerColor::init() {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Real and displayed values are written directly, bypassing setColor and setOpacity, so
    // updateColor has to be called below to fill the corner colours.
    m_tRealColor = m_tDisplayedColor = Color3B(color.r, color.g, color.b);
    m_cRealOpacity = m_cDisplayedOpacity = color.a;
    setContentSize(Size(width, height));
    updateColor();
    return true;
}

void LayerColor::changeWidth(float w) { setContentSize(Size(w, m_obContentSize.height)); }

void LayerColor::changeHeight(float h) { setContentSize(Size(m_obContentSize.width, h)); }

void LayerColor::changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }

// The change methods all come through here, which keeps the vertices and m_obContentSize in step.
void LayerColor::setContentSize(const Size& s) {
    m_squareVertices[0] = Point(0.f, 0.f);
    m_squareVertices[1] = Point(s.width, 0.f);
    m_squareVertices[2] = Point(0.f, s.height);
    m_squareVertices[3] = Point(s.width, s.height);
    Layer::setContentSize(s);
}

void LayerColor::updateColor() {
    float a = m_cDisplayedOpacity / 255.f;
    // Red 255 at opacity 128 gives a = 0.502 and a stored red of 0.502, not 1.
    Color4F c(m_tDisplayedColor.r / 255.f * a, m_tDisplayedColor.g / 255.f * a, m_tDisplayedColor.b / 255.f * a, a);
    for (Color4F& corner : m_squareColors) corner = c;
}

void LayerColor::draw() {
    Renderer* renderer = SceneRenderer::activeRenderer();
    if (!renderer || m_cDisplayedOpacity == 0 || m_obContentSize.width <= 0.f || m_obContentSize.height <= 0.f)
        return;
    // The corner colours are premultiplied already; only their bytes are needed.
    auto byte = [](float v) { return static_cast<uint8_t>(clampf(v, 0.f, 1.f) * 255.f + 0.5f); };
    // m_tWorldTransform is set by visit just before it calls draw; outside a visit the corners
    // would land where the last one put them.
    auto corner = [&](int i) {
        QuadVertex v;
        Point p = m_tWorldTransform.apply(m_squareVertices[i]);
        v.x = p.x;
        v.y = p.y;
        const Color4F& c = m_squareColors[i];
        v.color = Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        return v;
    };
    Quad quad;
    quad.bl = corner(0);
    quad.br = corner(1);
    quad.tl = corner(2);
    quad.tr = corner(3);
    renderer->drawQuad(quad, 0, m_tBlendFunc);
}

}  // namespace engine
