// The share sheet: a dimmed, modal screen with a white panel sliding up from the bottom, offering
// three share targets and a Cancel row; a target closes the sheet and hands the texts on.
#pragma once

#include <string>

#include "engine/scene/LayerColor.h"

namespace engine {
class Menu;
class Sprite;
}

class ShareLayer : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr int kMenuTag = 109;
    static constexpr int kZOrder = 2;
    static constexpr float kSlideDuration = 0.25f;
    static constexpr float kPanelHeight = 400.f;
    static constexpr float kRowHeight = 100.f;
    static constexpr uint8_t kDimOpacity = 160;
    // The platform's share targets.
    static constexpr int kFacebook = 0;
    static constexpr int kTwitter = 1;
    static constexpr int kWeixinMoment = 2;
    static constexpr int kWeixin = 3;
    static constexpr int kQqWeibo = 5;
    static constexpr int kPhotos = 6;

    // Autoreleased, the size of the window, touches on; null when its pictures are missing.
    static ShareLayer* create(const std::string& title, const std::string& text);

    // delay > 0: adds itself to the running scene and shows after max(delay - 0.5, 0) seconds;
    // otherwise shows at once (the caller has added it).
    void show(float delay);
    void show();
    void hide(engine::Ref* sender);

    void facebook(engine::Ref* sender);
    void weixinMoment(engine::Ref* sender);
    void photos(engine::Ref* sender);
    void twitter(engine::Ref* sender);
    void weixin(engine::Ref* sender);
    void qqWeibo(engine::Ref* sender);

    // The sheet is modal: every touch that reaches it stops here.
    bool onTouchBegan(engine::Touch*) override { return true; }

    engine::Sprite* getPanel() const { return m_pPanel; }
    engine::Menu* getMenu() const;
    const std::string& getTitle() const { return m_sTitle; }
    const std::string& getText() const { return m_sText; }

private:
    ShareLayer() = default;
    bool init(const std::string& title, const std::string& text);
    void share(int type);

    engine::Sprite* m_pPanel = nullptr;
    std::string m_sTitle;
    std::string m_sText;
};
