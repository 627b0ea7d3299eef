// The welcome screen of the first-screen test: a white page with the game's title, three large
// buttons (Arcade, Classic, and Shuffle or the running activity), a link to the grid home screen
// and the notes count. It stays in the scene (tag 99) while a round runs and shows itself again
// on the way home.
#pragma once

#include "engine/scene/LayerColor.h"

namespace engine {
class LabelTTF;
class Touch;
}

class WelcomeLayer : public engine::LayerColor {
public:
    static constexpr int kTag = 99;
    static constexpr int kNotesTag = 88;
    static constexpr int kButtonsTag = 100;
    static constexpr int kMoreTag = 3;
    static constexpr int kSongIconTag = 4;
    static constexpr int kTouchPriority = -1;
    static constexpr float kRemoveStartupDelay = 3.f;
    static constexpr const char* kGroupKey = "testab";
    static constexpr const char* kSwitchName = "abtest_main_swith";
    static constexpr const char* kActiveRedDotKey = "Active_Redot_Show";

    // The test group: 1 = A (the welcome screen), 0 = B. Starts at 0, so no decision means B.
    static int isA;

    // Autoreleased; observes the back key.
    static WelcomeLayer* welcomeLayer();
    // Decides the group from the cloud switch (empty: B; 0: the drawn group, drawn once and kept;
    // 1: A; 2: B; anything else: unchanged) and returns it.
    static int initTest();
    // The hooks the rest of the front end calls: the group, and the way home revealing the screen.
    static void installHooks();

    void doShow();
    void goGame(int mode, int subMode);
    void showActive();
    // The button under the touch decides; a touch on none of them does nothing.
    void gotoGame(engine::Touch* touch);
    void removeStartup(float dt);
    void back(engine::Ref* sender);
    void setRedDot();
    void playReport() {}

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch*) override {}
    void onTouchEnded(engine::Touch*) override {}
    void registerWithTouchDispatcher() override;
    void onEnter() override;

    bool hasActivity() const { return m_bHasActivity; }
    bool isActiveRedDot() const { return m_bActiveRedDot; }
    engine::Node* getButtons() const { return m_pButtons; }

    ~WelcomeLayer() override;

private:
    WelcomeLayer() = default;
    bool init() override;
    void initHead();
    void initBtn();
    // Hidden, no touches, no actions: the screen waits behind the round.
    void stepAside();

    bool m_bHasActivity = false;
    bool m_bActiveRedDot = false;
    bool m_bBuilt = false;
    engine::Node* m_pButtons = nullptr;
};
