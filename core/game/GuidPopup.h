// A picture popup with one button and a callback; any touch closes it.
#pragma once

#include <string>

#include "engine/base/Selectors.h"
#include "engine/scene/Layer.h"

namespace engine {
class Touch;
}

class GuidPopup : public engine::Layer {
public:
    static constexpr int kButtonTag = 100;
    static constexpr int kTouchPriority = -128;

    // Null (logged) when the picture cannot be loaded. Autoreleased.
    static GuidPopup* create(const char* picture);

    // Told with the sender when the popup closes; the target is not retained.
    void setCallbackFunc(engine::Ref* target, engine::SEL_CallFuncN selector);
    // The target and the numbers are kept for the caller's layout only; the button closes the popup.
    void addButton(const char* normal, const char* selected, engine::Ref* target, int kind, float x, float y);
    void buttonCallback(engine::Ref* sender);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onExit() override;

private:
    bool initWith(const char* picture);

    engine::Ref* m_pTarget = nullptr;                 // not retained
    engine::SEL_CallFuncN m_pSelector = nullptr;
};
