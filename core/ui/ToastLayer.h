// A short message panel in the middle of the screen for about two seconds; it takes no touches.
// At most one shows at a time.
#pragma once

#include <string>

#include "engine/scene/LayerColor.h"

namespace engine {
class Touch;
}

class ToastLayer : public engine::LayerColor {
public:
    static constexpr int kTypeCoins = 1;            // notes gained
    static constexpr int kTypeInstalled = 2;        // a recommended app installed, notes paid
    static constexpr int kPanelTag = 100;
    static constexpr float kBuildDelay = 0.1f;
    static constexpr float kFadeInTime = 0.2f;
    static constexpr float kStayTime = 1.5f;
    static constexpr float kFadeOutTime = 0.5f;
    static const char* const kMessageKey;           // "toast_msg"
    static const char* const kTypeKey;              // "toast_msg_type"

    // Null while another toast is alive. Otherwise the text and type are stored under
    // "toast_msg" and "toast_msg_type", and the view is built 0.1 s after the toast enters the
    // scene; the caller adds it. Autoreleased.
    static ToastLayer* create(const std::string& text, int type);
    static bool isShowing();

    void removeSelf();

    // Declines every touch (it is never registered either).
    bool onTouchBegan(engine::Touch* touch) override;

    ~ToastLayer() override;

protected:
    ToastLayer();
    bool init() override;

private:
    void buildView(float dt);
};
