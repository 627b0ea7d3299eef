// A sequence of sprite frames with a delay per unit of time, played by the Animate action.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Array;
class SpriteFrame;

// One frame of an animation and how many delay units it stays on screen.
class AnimationFrame : public Ref {
public:
    // Autoreleased; the frame is retained.
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    ~AnimationFrame() override;
    AnimationFrame* clone() const;

    SpriteFrame* getSpriteFrame() const { return m_pSpriteFrame; }
    void setSpriteFrame(SpriteFrame* frame);
    float getDelayUnits() const { return m_fDelayUnits; }
    void setDelayUnits(float units) { m_fDelayUnits = units; }

private:
    AnimationFrame() = default;

    SpriteFrame* m_pSpriteFrame = nullptr;  // retained
    float m_fDelayUnits = 1.f;
};

class Animation : public Ref {
public:
    // Autoreleased. Each sprite frame stays one unit of `delay` seconds; null entries are skipped.
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay = 0.f,
                                             unsigned int loops = 1);
    static Animation* createWithSpriteFrames(const Array* frames, float delay = 0.f, unsigned int loops = 1);
    static Animation* createWithAnimationFrames(const std::vector<AnimationFrame*>& frames, float delayPerUnit,
                                                unsigned int loops = 1);
    ~Animation() override;
    // A new animation sharing the sprite frames.
    Animation* clone() const;

    void addSpriteFrame(SpriteFrame* frame);
    // The whole picture as one frame; false (the texture cache logs it) when it cannot be read.
    bool addSpriteFrameWithFileName(const std::string& file);
    void addAnimationFrame(AnimationFrame* frame);
    const std::vector<AnimationFrame*>& getFrames() const { return m_frames; }

    float getDelayPerUnit() const { return m_fDelayPerUnit; }
    void setDelayPerUnit(float seconds) { m_fDelayPerUnit = seconds < 0.f ? 0.f : seconds; }
    float getTotalDelayUnits() const { return m_fTotalDelayUnits; }
    // One loop, in seconds.
    float getDuration() const { return m_fTotalDelayUnits * m_fDelayPerUnit; }
    unsigned int getLoops() const { return m_uLoops; }
    void setLoops(unsigned int loops) { m_uLoops = loops; }
    // Whether Animate puts the sprite's frame from before back when it stops.
    bool getRestoreOriginalFrame() const { return m_bRestoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_bRestoreOriginalFrame = restore; }

private:
    Animation() = default;

    std::vector<AnimationFrame*> m_frames;  // retained
    float m_fDelayPerUnit = 0.f;
    float m_fTotalDelayUnits = 0.f;
    unsigned int m_uLoops = 1;
    bool m_bRestoreOriginalFrame = false;
};

}  // namespace engine
