// The inbox's list: a vertical scroll view of message cards, newest on top, with its own drag,
// fling and bounce, a fading indicator, and a press on a card that a vertical drag cancels.
#pragma once

#include "core/ui/SpriteButtonDelegate.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/ScrollViewDelegate.h"

namespace engine {
class Array;
class Dictionary;
class Scale9Sprite;
class Touch;
}

class MessageTable : public engine::ScrollView, public engine::ScrollViewDelegate, public SpriteButtonDelegate {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kCardTag = 99;
    static constexpr int kButtonTag = 98;
    static constexpr int kPictureTag = 109;
    static constexpr float kCardWidth = 580.f;
    static constexpr float kGap = 30.f;               // around each card's parts and between cards
    static constexpr float kLinkRowHeight = 80.f;
    static constexpr float kPressCancelDistance = 10.f;
    static constexpr float kAnimatedScrollDuration = 0.4f;
    static constexpr float kDecelerationRate = 0.95f;
    static constexpr float kBounceRate = kDecelerationRate * kDecelerationRate * kDecelerationRate;
    static constexpr float kStopSpeed = 1.f;
    static constexpr float kBounceStopSpeed = 10.f;
    static constexpr float kDragStartInches = 0.04375f;
    static constexpr float kScreenDpi = 160.f;       // the host's baseline density
    static constexpr uint8_t kIndicatorOpacity = 64;
    static constexpr float kIndicatorWidth = 20.f;
    static constexpr const char* kLinkLabel = "gle";
    static constexpr const char* kCardPicture = "canvas.png";
    static constexpr const char* kLinkPicture = "details.png";
    static constexpr const char* kIndicatorPicture = "white_dot.png";

    // Autoreleased; empty, clipping off, its own scroll delegate, touches on at -129.
    static MessageTable* create(const engine::Size& size);

    // Every dictionary of the array not listed yet becomes a card (in order); then the top shows.
    void addNewMessage(engine::Array* messages);
    // One card; marks the message read first, and skips one whose "expire" has passed.
    void addNewMessage(engine::Dictionary* message);
    // Scrolls (animated) to the top of the list when the list is below it.
    void resetContentOffset();

    // ---- the cards' buttons ----
    void buttonSelected(SpriteButton* button) override;
    void buttonUnselected(SpriteButton* button) override;
    void buttonActivated(SpriteButton* button) override;
    // ---- its own scroll delegate ----
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView*) override {}

    // ---- scrolling (hide the engine view's own) ----
    void setContentOffset(const engine::Point& offset, bool animated = false);
    void setContentOffsetInDuration(const engine::Point& offset, float duration);
    void relocateContainer(bool animated);

    // ---- touches ----
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // ---- read-outs ----
    engine::Array* getMessages() const { return m_pMessages; }
    size_t getCardCount() const;
    // Cards bottom-up: 0 is the first message of the list, the lowest card.
    engine::Node* getCard(size_t index) const;
    engine::Scale9Sprite* getIndicator() const { return m_pIndicator; }
    bool isAnimatedScrolling() const { return m_bAnimatedScrolling; }
    bool isBouncing() const { return m_bBouncing; }
    bool isPressCancelled() const { return m_bPressCancelled; }
    SpriteButton* getPressedButton() const { return m_pPressedButton; }

private:
    MessageTable() = default;
    ~MessageTable() override;
    bool initWithSize(const engine::Size& size);
    void stoppedAnimatedScroll();
    void performedAnimatedScroll(float dt);
    void deaccelerateScrolling(float dt);
    void updateIndicator();
    void fadeInIndicator();
    void fadeOutIndicator();
    void trackTouch(engine::Touch* touch);
    void resetPress();
    void releaseButton();
    static float rubberBand(float over, float span);

    engine::Scale9Sprite* m_pIndicator = nullptr;   // a child
    bool m_bAnimatedScrolling = false;
    bool m_bBouncing = false;
    bool m_bPressCancelled = false;
    engine::Point m_tPressDistance;
    SpriteButton* m_pPressedButton = nullptr;       // not owned: a card's
    engine::Array* m_pMessages = nullptr;           // retained
};
