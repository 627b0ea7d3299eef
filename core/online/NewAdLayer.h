// The sibling product's promotion: its pictures in the player's language for the home icon, the
// result icon and a full-screen popup that opens its store page.
#pragma once

#include <string>

#include "core/online/SlideInAdLayer.h"

class NewAdLayer : public SlideInAdLayer {
public:
    enum Kind { kKindPopup = 0, kKindHomeIcon = 1, kKindResultIcon = 2 };
    static constexpr int kTag = 9999;
    static constexpr int kZOrder = 9999;
    static constexpr int kVeilAlpha = 120;
    static constexpr int kHostAllowsAction = 60;
    static constexpr int kResultIconsPerWindow = 2;
    static constexpr int kWindowSeconds = 86400;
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
    void closeCallback(engine::Ref* sender);

private:
    NewAdLayer() = default;
    bool init(int kind);
    void pictureTapped() override { dismiss(true); }
    void closeTapped() override { closeCallback(this); }
    // The host allows the sibling's promotion and it is not installed.
    static bool siblingWanted();

    int m_nKind = kKindPopup;
};
