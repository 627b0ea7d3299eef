// The logo that covers the first scene while the home screen builds up and the services start.
#pragma once

#include "core/ui/PopupDelegate.h"
#include "engine/scene/Layer.h"

class StartupLayer : public engine::Layer, public PopupDelegate {
public:
    static constexpr int kTouchPriority = -129;      // one below the menus: nothing under it is touched
    static constexpr float kInitDelay = 0.2f;
    static const char* const kLogoFile;               // "logo.png"
    static const char* const kBackdropFile;           // stretched, black, under the logo

    // Autoreleased; the logo is centred, touches are taken, the warm-up starts 0.2 s later.
    static StartupLayer* startupLayer();
    ~StartupLayer() override;

    // The service warm-up and the host's "start-up begun".
    void initData(float dt);
    // The welcome screen's hand-over: the award, then the layer goes.
    void gotoGame(float dt);
    // Only the award's update prompt's answers are reported.
    void popupLayerClickedButtonAtIndex(PopupLayer* popup, int index) override;

    // The first frame draws the logo alone: see init.
    void visit() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch*) override {}
    void registerWithTouchDispatcher() override;

private:
    bool init() override;
};
