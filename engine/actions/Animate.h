// Plays an animation on a sprite: shows each frame at its moment, loop after loop.
#pragma once

#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Animation;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    // Autoreleased; lasts the animation's duration times its loops. A null animation gives an
    // action that lasts nothing and shows nothing (logged).
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return m_pAnimation; }
    void setAnimation(Animation* animation);

    // A target that is not a sprite is logged and left alone.
    void startWithTarget(Node* target) override;
    // Puts the frame from before the start back when the animation asks for it.
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    // The frames in the opposite order.
    Animate* reverse() const override;

private:
    Animate() = default;
    bool initWithAnimation(Animation* animation);

    Animation* m_pAnimation = nullptr;          // retained
    std::vector<float> m_splitTimes;            // each frame's start within one loop, 0..1
    size_t m_nNextFrame = 0;
    unsigned int m_uExecutedLoops = 0;
    SpriteFrame* m_pOriginalFrame = nullptr;    // retained while running, when restoring
};

}  // namespace engine
