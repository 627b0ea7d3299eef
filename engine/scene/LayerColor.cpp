// A rectangle of one colour; the renderer draws its four corners.
#include "engine/scene/LayerColor.h"

#include "engine/scene/Director.h"

namespace engine {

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

bool LayerColor::init() {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    m_tRealColor = m_tDisplayedColor = Color3B(color.r, color.g, color.b);
    m_cRealOpacity = m_cDisplayedOpacity = color.a;
    setContentSize(Size(width, height));
    updateColor();
    return true;
}

void LayerColor::changeWidth(float w) { setContentSize(Size(w, m_obContentSize.height)); }

void LayerColor::changeHeight(float h) { setContentSize(Size(m_obContentSize.width, h)); }

void LayerColor::changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }

void LayerColor::setContentSize(const Size& s) {
    m_squareVertices[0] = Point(0.f, 0.f);
    m_squareVertices[1] = Point(s.width, 0.f);
    m_squareVertices[2] = Point(0.f, s.height);
    m_squareVertices[3] = Point(s.width, s.height);
    Layer::setContentSize(s);
}

void LayerColor::updateColor() {
    float a = m_cDisplayedOpacity / 255.f;
    Color4F c(m_tDisplayedColor.r / 255.f * a, m_tDisplayedColor.g / 255.f * a, m_tDisplayedColor.b / 255.f * a, a);
    for (Color4F& corner : m_squareColors) corner = c;
}

void LayerColor::draw() {}

}  // namespace engine
