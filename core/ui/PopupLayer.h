// The modal message box: a dimmed full-screen layer with a white rounded panel holding a title,
// a message and one or two buttons; it takes every touch while it shows.
#pragma once

#include <climits>
#include <string>

#include "core/ui/CascadingScale9Sprite.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class LabelTTF;
class Node;
class Touch;
}  // namespace engine

class PopupDelegate;

// The one picture every box is cut from: a 32 x 32 white disc whose quarters round the corners.
inline constexpr const char* kImageFilePath = "white_circle.png";

class PopupLayer : public engine::LayerColor {
public:
    static constexpr int kPopupZOrder = INT_MAX - 1;     // under the loading layer only
    static constexpr int kTouchPriority = INT_MIN;       // before every other handler
    static constexpr float kAnimationTime = 0.25f;

    // Title or message may be null (left out); a null first button reads "OK"; a null second
    // button makes a one-button box. The delegate is not retained. Autoreleased, not shown yet.
    static PopupLayer* create(const char* title, const char* message, PopupDelegate* delegate,
                              const char* firstButton = nullptr, const char* secondButton = nullptr);
    // A one-button box without a delegate, shown at once (the service requests' notice).
    static void showNotice(const std::string& title, const std::string& message, const std::string& button, int tag);

    // Tags the box, adds it to the running scene and plays the entrance; nothing without a
    // running scene, or when the box is already in a scene.
    void show(int tag);
    // Plays the exit; at its end the delegate hears popupLayerDismissed and the box goes. A
    // second call while the exit plays changes nothing.
    void dismiss();
    bool isDismissing() const { return m_bDismissing; }

    // The running scene's visible box with that tag, or null.
    static PopupLayer* getPopupLayer(int tag);
    // Every box still alive forgets this delegate; a delegate calls it in its destructor.
    static void cleanDelegate(PopupDelegate* delegate);

    PopupDelegate* getDelegate() const { return m_pDelegate; }
    void setDelegate(PopupDelegate* delegate) { m_pDelegate = delegate; }
    engine::Node* getPanel() const { return m_pPanel; }
    CascadingScale9Sprite* getBackground() const { return m_pBackground; }
    CascadingScale9Sprite* getButton(int index) const;
    engine::LabelTTF* getTitleLabel() const { return m_pTitleLabel; }
    engine::LabelTTF* getMessageLabel() const { return m_pMessageLabel; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    ~PopupLayer() override;

protected:
    PopupLayer();
    bool initWithTexts(const char* title, const char* message, PopupDelegate* delegate, const char* firstButton,
                       const char* secondButton);
    void registerWithTouchDispatcher() override;
    void afterDismissed();

private:
    bool isAnimating() const;
    CascadingScale9Sprite* buttonAt(engine::Touch* touch) const;
    void press(CascadingScale9Sprite* button);

    engine::Node* m_pPanel = nullptr;
    engine::LabelTTF* m_pTitleLabel = nullptr;
    engine::LabelTTF* m_pMessageLabel = nullptr;
    CascadingScale9Sprite* m_pBackground = nullptr;
    CascadingScale9Sprite* m_pButton0 = nullptr;
    CascadingScale9Sprite* m_pButton1 = nullptr;
    CascadingScale9Sprite* m_pPressedButton = nullptr;
    PopupDelegate* m_pDelegate = nullptr;     // not retained
    bool m_bDismissing = false;
};
