// The splash card: the large picture of the best card of the splash section over the whole
// window, a pulsing button that opens the promoted app, an ad badge and a skip count-down. It
// decides by itself whether it may show and reports why either way; leaving, it posts
// "onFlashLayerOut".
#pragma once

#include "core/online/CardInfo.h"
#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class Texture2D;
}
class SpriteButton;

class FlashLayer : public engine::Layer {
public:
    static constexpr int kSectionType = 4;
    static constexpr int kTouchPriority = -128;
    static constexpr int kPulseRepeats = 3000;
    static constexpr float kPulseTime = 0.8f;
    static constexpr const char* kNextShowKey = "flash_nextShow_time";
    static constexpr const char* kOutNotification = "onFlashLayerOut";
    static constexpr const char* kDefaultButton = "btn_normal.png";
    // Report 17's actions and reasons.
    static constexpr int kShown = 1;
    static constexpr int kRefused = 2;
    static constexpr int kNoConfigNewPlayer = 1;
    static constexpr int kNoConfig = 2;
    static constexpr int kPictureMissing = 5;
    static constexpr int kTooSoon = 7;
    static constexpr int kNewPlayerAvoided = 8;

    // Autoreleased when the card may show (and its pictures decode), else null; the caller adds it.
    static FlashLayer* create();

    bool initData();
    void initView();
    void onTimeCallBack(float dt);
    void jumpCallBack(engine::Ref* sender);
    void removeCallBack(engine::Ref* sender);
    void removeSelf();
    static bool getIsNewPlayer();
    void reportAction(int action);
    void reportErrorCode(int action, int errCode);

    bool onTouchBegan(engine::Touch*) override { return true; }
    void registerWithTouchDispatcher() override;

    const CardInfo& getCard() const { return m_card; }
    int getCountdown() const { return m_nCountdown; }
    engine::LabelTTF* getSkipLabel() const { return m_pSkipLabel; }
    SpriteButton* getMainButton() const { return m_pMainButton; }
    SpriteButton* getAdButton() const { return m_pAdButton; }
    SpriteButton* getSkipButton() const { return m_pSkipButton; }

private:
    FlashLayer() = default;
    ~FlashLayer() override;
    // The picture and the button's picture, loaded before anything is reported or counted.
    bool loadPictures();
    void showCount();

    CardInfo m_card;
    int m_nCountdown = 0;
    engine::LabelTTF* m_pSkipLabel = nullptr;
    SpriteButton* m_pMainButton = nullptr;
    SpriteButton* m_pAdButton = nullptr;
    SpriteButton* m_pSkipButton = nullptr;
    engine::Texture2D* m_pPicture = nullptr;        // retained from loadPictures to initView
    engine::Texture2D* m_pButtonPicture = nullptr;  // retained; null: the built-in button
    bool m_bRemoved = false;
};
