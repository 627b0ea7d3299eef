// The waiting indicator: five dots sliding across the screen, either full-screen and blocking
// (a tip and an optional cancel button) or a thin strip at the top that blocks nothing. One at
// a time; the process knows the one showing.
#pragma once

#include <climits>
#include <string>

#include "engine/base/Selectors.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class LabelTTF;
class Sprite;
class Touch;
}  // namespace engine

class LoadingLayer : public engine::LayerColor {
public:
    static constexpr int kTag = 101;
    static constexpr int kZOrder = INT_MAX;         // above every popup
    static constexpr int kTouchPriority = -129;     // before buttons, after popups
    static constexpr int kDotCount = 5;
    static constexpr uint8_t kOpacity = 180;

    // The blocking form with the tip, and a cancel button when a target and handler are given;
    // false when a loading layer already shows or no scene runs.
    static bool show(const std::string& tips, engine::Ref* target = nullptr, engine::SEL_CallFunc handler = nullptr);
    // The non-blocking strip; false as for show.
    static bool unblockShow();
    // Stops the showing layer's actions, removes it and forgets it; nothing when none shows.
    static void dismiss();
    // The one showing, or null.
    static LoadingLayer* getShowing();

    void setTips(const std::string& text);
    // The cancel handler (the target is not retained); the blocking form gets its cancel button
    // the first time.
    void setDelegate(engine::Ref* target, engine::SEL_CallFunc handler);

    bool isBlocking() const { return m_bBlocking; }
    engine::LabelTTF* getTipLabel() const { return m_pTipLabel; }
    engine::Sprite* getCancelButton() const { return m_pCancelButton; }
    engine::Sprite* getDot(int index) const;
    // The cancel button's touch area in the layer's space (empty without a button).
    engine::Rect cancelArea() const;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    void onEnter() override;
    void onExit() override;     // forgets the process-wide pointer on any way out of the scene
    ~LoadingLayer() override;

protected:
    LoadingLayer() = default;
    bool initWithBlocking(bool blocking);
    void registerWithTouchDispatcher() override;

private:
    static LoadingLayer* _show(bool blocking);
    void startDots();
    bool cancelHit(engine::Touch* touch) const;

    bool m_bBlocking = false;
    engine::LabelTTF* m_pTipLabel = nullptr;
    engine::Sprite* m_pCancelButton = nullptr;
    engine::Sprite* m_pDots[kDotCount] = {};
    engine::Ref* m_pCancelTarget = nullptr;          // not retained
    engine::SEL_CallFunc m_cancelHandler = nullptr;
    bool m_bCancelPressed = false;
};
