// A free scroll area with the list widget's physics: direction lock, rubber band, bounce, eased
// scrolls, insets, fading indicators and pixel-aligned clipping; one touch at a time.
#pragma once

#include "core/ui/ScrollExt.h"
#include "engine/widgets/ScrollView.h"

namespace engine {
class Scale9Sprite;
}

class ScrollViewExt : public ScrollExt<engine::ScrollView> {
public:

    // Autoreleased; null when the initialisation fails. A null container gets an empty layer.
    static ScrollViewExt* create(const engine::Size& viewSize, engine::Node* container = nullptr);
    static ScrollViewExt* create();

    virtual bool initWithViewSize(const engine::Size& size, engine::Node* container);
    virtual void scrollToLeft();
    virtual void scrollToRight();
    // Nothing when scrolling or already there; eased over |dy| / 1000 × 0.5 s, held in [0.2, 1].
    void scrollToOffset(const engine::Point& offset) override;
    void fadeInScrollIndicator() override;

    // ---- engine operations replaced ----
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onExit() override;

    // ---- for tests and subclasses ----
    bool isTouchAccepted() const { return m_bTouchAccepted; }
    const engine::Point& getLastDelta() const { return m_tLastDelta; }

    ~ScrollViewExt() override;

protected:
    ScrollViewExt() = default;
    bool init() override;

    bool m_bTouchAccepted = false;
    engine::Point m_tLastDelta;

};
