// Animations: frames, their delay units, loops.
#include "engine/scene/Animation.h"

#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

// Builds timed sequences of sprite frames, in which each AnimationFrame pairs a retained sprite
// frame with a length in delay units. All the factories and add methods end in addAnimationFrame,
// which retains the frame and keeps the running total of units. That total times the seconds per
// unit gives the duration of one loop. Objects from the create methods are autoreleased, so a
// caller who keeps one must retain it.
AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits) {
    AnimationFrame* f = new AnimationFrame();
    f->setSpriteFrame(frame);
    // A negative length becomes 0, so it cannot shorten the animation's total.
    f->m_fDelayUnits = delayUnits < 0.f ? 0.f : delayUnits;
    f->autorelease();
    return f;
}

AnimationFrame::~AnimationFrame() { safeRelease(m_pSpriteFrame); }

// The copy has its own delay units but shares the sprite frame.
AnimationFrame* AnimationFrame::clone() const { return create(m_pSpriteFrame, m_fDelayUnits); }

void AnimationFrame::setSpriteFrame(SpriteFrame* frame) { assignRetained(m_pSpriteFrame, frame); }

Animation* Animation::create() {
    Animation* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay, unsigned int loops) {
    Animation* a = create();
    // Goes through the setter, which turns a negative delay into 0.
    a->setDelayPerUnit(delay);
    a->m_uLoops = loops;
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    return a;
}

Animation* Animation::createWithSpriteFrames(const Array* frames, float delay, unsigned int loops) {
    std::vector<SpriteFrame*> list;
    if (frames)
        for (Ref* r : *frames) {
            SpriteFrame* f = dynamic_cast<SpriteFrame*>(r);
            if (!f) log(LogLevel::Warning, "Animation: an entry that is not a sprite frame; skipped");
            // A failed cast is pushed as null, which addSpriteFrame later drops.
            list.push_back(f);
        }
    return createWithSpriteFrames(list, delay, loops);
}

Animation* Animation::createWithAnimationFrames(const std::vector<AnimationFrame*>& frames, float delayPerUnit,
                                                unsigned int loops) {
    Animation* a = create();
    a->setDelayPerUnit(delayPerUnit);
    a->m_uLoops = loops;
    for (AnimationFrame* f : frames) a->addAnimationFrame(f);
    return a;
}

Animation::~Animation() {
    for (AnimationFrame* f : m_frames) f->release();
}

Animation* Animation::clone() const {
    Animation* a = create();
    // Frames are copied, so changing the units of one in the clone leaves this animation alone.
    // Adding them also rebuilds the clone's total, which is why it is not assigned below.
    for (AnimationFrame* f : m_frames) a->addAnimationFrame(f->clone());
    a->m_fDelayPerUnit = m_fDelayPerUnit;
    a->m_uLoops = m_uLoops;
    a->m_bRestoreOriginalFrame = m_bRestoreOriginalFrame;
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // One unit each: three such frames at a delay of 0.1 total 3 units and last 0.3 seconds.
    addAnimationFrame(AnimationFrame::create(frame, 1.f));
}

bool Animation::addSpriteFrameWithFileName(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    // Divides pixels by the content scale: a 200x100 texture at scale 2 gives a 100x50 frame.
    Size size = texture->getContentSize() / Director::getInstance()->getContentScaleFactor();
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Point::ZERO, size)));
    return true;
}

void Animation::addAnimationFrame(AnimationFrame* frame) {
    if (!frame || !frame->getSpriteFrame()) {
        log(LogLevel::Warning, "Animation: a frame without a sprite frame; skipped");
        return;
    }
    // Balanced by the release in the destructor.
    frame->retain();
    m_frames.push_back(frame);
    // Adds the units the frame has at this moment.
    m_fTotalDelayUnits += frame->getDelayUnits();
}

}  // namespace engine
