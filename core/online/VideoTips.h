// The rewarded-video offer: a modal panel with a description, the bonus of notes and a green
// button that asks the host to play a video; closing it sends the Play On panel on to the
// result when that panel is its parent. Its texts may be replaced by the host's cloud strings.
#pragma once

#include <string>

#include "engine/scene/LayerColor.h"

namespace engine {
class Node;
class Scale9Sprite;
}

class VideoTips : public engine::LayerColor {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr float kShowTime = 0.5f;
    static constexpr float kHideTime = 0.35f;
    static constexpr float kRemoveDelay = 0.25f;
    static constexpr uint8_t kDimOpacity = 128;
    static constexpr const char* kContentKey = "video_ad_dialog_content";
    static constexpr const char* kGiftKey = "video_ad_gift";
    static constexpr const char* kButtonKey = "video_ad_btn_content";
    static constexpr const char* kEvent = "video_ad_show";

    // Autoreleased; the caller adds it (the Play On panel, or any screen).
    static VideoTips* create();

    void show();
    // The close button and the back key.
    void back(engine::Ref* sender);
    void hide();
    void playVideo(engine::Ref* sender, unsigned int event);
    // The host's cloud string for the key, else the built-in text (localised where it is words).
    std::string getConfigStr(const std::string& key) const;

    bool onTouchBegan(engine::Touch*) override { return true; }
    void onExit() override;

    engine::Node* getContent() const { return m_pContent; }
    engine::Scale9Sprite* getPanel() const { return m_pPanel; }
    const std::string& getDescription() const { return m_sDescription; }
    const std::string& getGift() const { return m_sGift; }
    const std::string& getButtonText() const { return m_sButtonText; }
    bool isHiding() const { return m_bHiding; }

private:
    VideoTips() = default;
    ~VideoTips() override;
    bool init() override;
    void initBackBtn();
    void initDesc();
    void initNote();
    void initShowVideoBtn();
    void initTitle();
    void removeAndHandOver();

    engine::Node* m_pContent = nullptr;
    engine::Scale9Sprite* m_pPanel = nullptr;
    bool m_bUseConfig = true;
    bool m_bHiding = false;
    std::string m_sDescription;         // what the three texts read, as shown
    std::string m_sGift;
    std::string m_sButtonText;
};
