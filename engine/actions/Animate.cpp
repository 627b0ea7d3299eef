// The Animate action: frame changes at fixed fractions of each loop.
#include "engine/actions/Animate.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Plays an Animation on a sprite by turning normalised time into frame switches. setAnimation
// works out the fraction of a loop at which each frame begins; update walks those fractions from a
// remembered position and displays the last frame it reaches. startWithTarget resets that position
// and, if the animation asks for it, keeps the sprite's current frame for stop to put back.
Animate* Animate::create(Animation* animation) {
    Animate* a = new Animate();
    a->initWithAnimation(animation);
    a->autorelease();
    return a;
}

Animate::~Animate() {
    safeRelease(m_pOriginalFrame);
    safeRelease(m_pAnimation);
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) log(LogLevel::Warning, "Animate: no animation; the action does nothing");
    setAnimation(animation);
    return true;
}

void Animate::setAnimation(Animation* animation) {
    assignRetained(m_pAnimation, animation);
    m_splitTimes.clear();
    // Zero loops give a duration of 0, so the first step calls update(1) and goes straight to the
    // last frame.
    float duration = animation ? animation->getDuration() * static_cast<float>(animation->getLoops()) : 0.f;
    initWithDuration(duration);
    if (!animation) return;
    float total = animation->getTotalDelayUnits();
    float units = 0.f;
    // A frame starts at the sum of the delays before it: delays 1, 1 and 2 with a total of 4 give
    // 0, 0.25 and 0.5.
    for (AnimationFrame* f : animation->getFrames()) {
        // Frames of no delay at all share the start.
        m_splitTimes.push_back(total > 0.f ? units / total : 0.f);
        units += f->getDelayUnits();
    }
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_nNextFrame = 0;
    m_uExecutedLoops = 0;
    safeRelease(m_pOriginalFrame);
    Sprite* sprite = dynamic_cast<Sprite*>(target);
    if (target && !sprite) log(LogLevel::Warning, "Animate: the target is not a sprite; nothing is shown");
    if (sprite && m_pAnimation && m_pAnimation->getRestoreOriginalFrame())
        assignRetained(m_pOriginalFrame, sprite->displayFrame());
}

void Animate::stop() {
    // Restoring has to come before ActionInterval::stop, which clears m_pTarget.
    Sprite* sprite = dynamic_cast<Sprite*>(m_pTarget);
    if (sprite && m_pOriginalFrame) sprite->setDisplayFrame(m_pOriginalFrame);
    safeRelease(m_pOriginalFrame);
    ActionInterval::stop();
}

void Animate::update(float t) {
    Sprite* sprite = dynamic_cast<Sprite*>(m_pTarget);
    if (!sprite || !m_pAnimation || m_splitTimes.empty()) return;
    unsigned int loops = m_pAnimation->getLoops() == 0 ? 1u : m_pAnimation->getLoops();
    // With 3 loops, t = 0.5 becomes 1.5: loop 1, halfway through. t = 1 skips this, as fmod would
    // wrap it to 0 and the last frame would be missed.
    if (t < 1.f) {
        t *= static_cast<float>(loops);
        unsigned int loop = static_cast<unsigned int>(t);
        // A new loop starts its frames again (several loops may pass in one long step).
        if (loop > m_uExecutedLoops) {
            m_nNextFrame = 0;
            m_uExecutedLoops = loop;
        }
        t = std::fmod(t, 1.f);
    }
    const std::vector<AnimationFrame*>& frames = m_pAnimation->getFrames();
    SpriteFrame* shown = nullptr;
    // Frames passed over in a long step are skipped, and a step that reaches no new frame leaves
    // the sprite alone.
    for (size_t i = m_nNextFrame; i < frames.size() && m_splitTimes[i] <= t; ++i) {
        shown = frames[i]->getSpriteFrame();
        m_nNextFrame = i + 1;
    }
    if (shown) sprite->setDisplayFrame(shown);
}

Animate* Animate::clone() const { return create(m_pAnimation ? m_pAnimation->clone() : nullptr); }

Animate* Animate::reverse() const {
    if (!m_pAnimation) return create(nullptr);
    std::vector<AnimationFrame*> reversed;
    const std::vector<AnimationFrame*>& frames = m_pAnimation->getFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) reversed.push_back((*it)->clone());
    Animation* a = Animation::createWithAnimationFrames(reversed, m_pAnimation->getDelayPerUnit(), m_pAnimation->getLoops());
    a->setRestoreOriginalFrame(m_pAnimation->getRestoreOriginalFrame());
    return create(a);
}

}  // namespace engine
