// The sibling product's promotion: its pictures in the player's language for the home icon, the
// result icon and a full-screen popup that opens its store page.
#pragma once

#include <string>

#include "engine/scene/LayerColor.h"

namespace engine {
class Node;
class Sprite;
class Touch;
}

class NewAdLayer : public engine::LayerColor {
public:
    enum Kind { kKindPopup = 0, kKindHomeIcon = 1, kKindResultIcon = 2 };
    static constexpr int kTag = 9999;
    static constexpr int kZOrder = 9999;
    static constexpr int kContentTag = 100;
    static constexpr int kTouchPriority = -130;
    static constexpr int kVeilAlpha = 120;
    static constexpr int kHostAllowsAction = 60;
    static constexpr int kResultIconsPerWindow = 2;
    static constexpr int kWindowSeconds = 86400;
    static constexpr float kSlideTime = 0.3f;
    static constexpr float kClickDelay = 0.3f;
    static constexpr float kCloseInset = 20.f;
    static constexpr const char* kClosePicture = "qx2_ad_close.png";
    static constexpr const char* kResultShowsKey = "over_show_times";
    static constexpr const char* kResultDayKey = "over_day";

    // The sibling's package id and the store link the popup opens; settings.
    struct Settings {
        std::string package;
        std::string storeUrl;
    };
    static Settings& settings();

    // The picture of the kind for the active language; "" for another kind.
    static std::string getNameByLan(int kind);
    static std::string homeShowIcon();
    // At most twice in 24 hours; naming it counts and is reported.
    static std::string overShowIcon();
    // The home screen never opens the popup.
    static bool showQX2Ad() { return false; }

    // The popup on the running scene at z 9999 with tag 9999; null without a scene or picture.
    static NewAdLayer* create(int kind);

    void show(bool animated);
    // tapped: the store page opens first.
    void dismiss(bool tapped);
    void goH5();
    void removeSelf();
    void finish();
    void closeCallback(engine::Ref* sender);

    bool isReady() const { return m_bReady; }
    engine::Node* getContent() const { return m_pContent; }
    engine::Sprite* getPicture() const { return m_pPicture; }
    engine::Sprite* getCloseButton() const { return m_pCloseBtn; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    ~NewAdLayer() override;

private:
    NewAdLayer() = default;
    bool init(int kind);
    bool hits(engine::Sprite* sprite, engine::Touch* touch) const;
    // The host allows the sibling's promotion and it is not installed.
    static bool siblingWanted();

    int m_nKind = kKindPopup;
    bool m_bReady = false;
    bool m_bLeaving = false;
    engine::Sprite* m_pPicture = nullptr;
    engine::Sprite* m_pCloseBtn = nullptr;
    engine::Node* m_pContent = nullptr;
    std::string m_sPicture;
};
