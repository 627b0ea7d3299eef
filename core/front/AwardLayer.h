// The once-a-day gift of notes: 1,000 on a new user's first day, an even 100..400 on later days,
// shown as a small card with bursts of particles that flies to the upper right as the notes are
// credited. With a delegate, a newer announced version is offered first instead.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"

namespace engine {
class Node;
class Scale9Sprite;
class Scene;
class Texture2D;
class Touch;
}
class DimissDelegate;
class PopupDelegate;

class AwardLayer : public engine::LayerColor {
public:
    static constexpr int kTag = 12345;
    static constexpr int kZOrder = 2147483646;
    static constexpr int kTouchPriority = -128;
    // The update prompt has a tag of its own: 115 is the sign-in failure dialog's.
    static constexpr int kUpdatePopupTag = 116;
    static constexpr int kVersionCode = 98;
    static constexpr int kNewUserAmount = 1000;
    static constexpr int kBurstCount = 6;
    static constexpr float kEntryTime = 0.25f;
    static constexpr float kPauseTime = 2.f;
    static constexpr float kFlightTime = 0.5f;
    static constexpr float kBurstDelay = 0.2f;
    static constexpr const char* kDateKey = "date_of_award";
    static constexpr const char* kNewUserKey = "is_new_user";
    static constexpr const char* kUnlockMusicKey = "unlock_music";
    static constexpr const char* kNetKey = "kNetKey";
    static constexpr const char* kNetKeyDefault = "1,0,3,1,0,3,3";
    static constexpr const char* kBurstList = "ExplodingRing.plist";

    // The entry point: the daily award on `scene`, or with a delegate the version check first.
    static void show(engine::Scene* scene, PopupDelegate* delegate);
    // The day key of a local time: year since 1900 * 10000 + month * 100 + day of the year.
    static int dayKey(const struct tm& local);
    // The latest announced version in a "kNetKey" text (its eighth number, 70 when shorter);
    // -1 for a text with no number at all.
    static int latestVersion(const std::string& netKey);

    // Autoreleased; null when it cannot be built.
    static AwardLayer* create(const std::string& title, int amount);
    // Puts the layer on `scene` and runs the entry; nothing without a scene.
    void showAnim(engine::Scene* scene);
    void dismiss();
    // Credits the notes and tells the listener found in the scene now.
    void addTiles();
    void delayShowAnimate(float dt);
    void reloadAnimateRrs();
    void showEnteringAd(engine::Scene*) {}

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch*) override {}
    void registerWithTouchDispatcher() override;

    // ---- read-outs ----
    int getAmount() const { return m_nAmount; }
    const std::string& getTitle() const { return m_sTitle; }
    bool isSwallowingTouches() const { return m_bSwallowTouches; }
    engine::Node* getContainer() const { return m_pContainer; }

    ~AwardLayer() override;

private:
    AwardLayer() = default;
    bool initWithAward(const std::string& title, int amount);
    static void showDailyAward(engine::Scene* scene);

    bool m_bSwallowTouches = true;
    std::string m_sTitle;
    int m_nAmount = 0;
    engine::Node* m_pContainer = nullptr;
    engine::Scale9Sprite* m_pPanel = nullptr;
    std::vector<engine::Texture2D*> m_vTextures;    // retained
};
