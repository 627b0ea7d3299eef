// The battle's short notices: a message box sliding up from the bottom, a caption, or a picture
// with its caption over a dimmed screen. At most one notice of each kind is up at a time.
#pragma once

#include <string>

#include "engine/base/Selectors.h"
#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class Node;
class Ref;
class Touch;
}  // namespace engine

// The kinds of notice; the callers name them by these values (the transport, the registration,
// the battle boards and the result).
enum TipsType {
    kTipsNone = 0,
    kTipsServerMaintained = 1,      // message box
    kTipsAccidentExit = 2,          // picture "accident.png" with its caption
    kTipsSyncLatency = 3,           // a plain caption for 3 s
    kTipsEnterName = 4,             // message box
    kTipsNetworkError = 5,          // message box
    kTipsCountDown = 6,             // a caption counting down from 5 s
    kTipsReserved7 = 7,             // 7 to 10: nothing is shown
    kTipsReserved8 = 8,
    kTipsReserved9 = 9,
    kTipsReserved10 = 10,
    kTipsNoNetwork = 11,            // picture "noNet.png" with its caption
    kTipsNoNetworkBack = 12,        // the same with a back button
};

class PromptTips : public engine::Layer {
public:
    static constexpr int kZOrder = 1001;
    static constexpr int kBackMenuPriority = -10001;    // before the lock layer's -10000
    static constexpr int kBackMenuZOrder = 1000;
    static constexpr float kSlideTime = 0.5f;
    static constexpr float kBoxStayTime = 1.5f;
    static constexpr float kCaptionTime = 3.f;
    static constexpr float kPictureTime = 1.5f;
    static constexpr float kCountDownFrom = 5.f;
    static constexpr float kTickInterval = 1.f;

    // The notice of that type already up, or a new one added to the running scene at z 1001;
    // null when no scene runs or the type shows nothing. The text is replaced by the type's own.
    static PromptTips* show(TipsType type, const std::string& text);
    // The same, with a callback for the back button of type 12 (the target is retained while
    // the notice lives, so the button never calls into a destroyed object).
    static PromptTips* show(engine::Ref* target, engine::SEL_CallFunc selector, TipsType type,
                            const std::string& text);
    // The notice of that type now up, or null.
    static PromptTips* getShown(TipsType type);
    // Autoreleased; null for a type that shows nothing (0, 7 to 10, unknown values).
    static PromptTips* create(TipsType type, const std::string& text);

    // The back button: hides itself and calls the kept callback.
    void btnClick(engine::Ref* sender);
    // Forgets the notice and removes it.
    void showComplete(engine::Node* node);
    // Type 6, every second: the caption counts down.
    void tick(float dt);

    TipsType getType() const { return m_eType; }
    const std::string& getMessage() const { return m_strMessage; }
    const std::string& getImage() const { return m_strImage; }
    engine::LabelTTF* getLabel() const { return m_pLabel; }

    // A notice never claims touches: touch is never enabled, only type 12's button reacts.
    bool onTouchBegan(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;
    ~PromptTips() override;

protected:
    PromptTips() = default;
    bool initWithType(TipsType type, const std::string& text);

private:
    void setCallback(engine::Ref* target, engine::SEL_CallFunc selector);
    void showMsg();
    void showImg();
    void showBackBtn();
    void forget();

    engine::LabelTTF* m_pLabel = nullptr;
    std::string m_strMessage;
    std::string m_strImage;
    TipsType m_eType = kTipsNone;
    float m_fElapsed = 0.f;
    engine::Ref* m_pTarget = nullptr;            // retained
    engine::SEL_CallFunc m_pfnSelector = nullptr;
    bool m_bBuilt = false;
};
