// The animation cache and the reader of animation lists.
#include "engine/scene/AnimationCache.h"

#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/PropertyList.h"

namespace engine {

namespace {
// Keeps animations by name, each retained by the map, and fills the map from property lists in two
// layouts. Reading a file produces a dictionary, whose entries become Animation objects with
// sprite frames found through SpriteFrameCache, and each finished one is stored by addAnimation.
// Bad frames and bad animations are skipped one at a time, so the rest of the list still loads. A
// set of names already warned about keeps repeated lookups from flooding the log.
AnimationCache* g_pAnimationCache = nullptr;
}

AnimationCache* AnimationCache::getInstance() {
    if (!g_pAnimationCache) g_pAnimationCache = new AnimationCache();
    return g_pAnimationCache;
}

void AnimationCache::destroyInstance() {
    // The destructor releases the stored animations; a later getInstance starts with an empty
    // cache.
    delete g_pAnimationCache;
    g_pAnimationCache = nullptr;
}

AnimationCache::~AnimationCache() { removeAllAnimations(); }

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) {
        log(LogLevel::Warning, "AnimationCache: a null animation for '%s'; ignored", name.c_str());
        return;
    }
    // A new name gets a null slot, so adding and replacing take the same path; on replacement the
    // old animation loses the cache's reference.
    Animation*& slot = m_animations[name];
    assignRetained(slot, animation);
    // Once the name has been known, a miss after its removal is worth a new warning.
    m_warnedNames.erase(name);
}

Animation* AnimationCache::animationByName(const std::string& name) {
    auto it = m_animations.find(name);
    if (it != m_animations.end()) return it->second;
    // insert reports true only when the name was not yet in the set, so the first miss logs and
    // later ones are silent.
    if (m_warnedNames.insert(name).second) log(LogLevel::Warning, "AnimationCache: no animation named '%s'", name.c_str());
    return nullptr;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    auto it = m_animations.find(name);
    if (it == m_animations.end()) return;
    Animation* a = it->second;
    // Erased before the release, so the map never holds a pointer to an animation that may be
    // gone.
    m_animations.erase(it);
    a->release();
}

void AnimationCache::removeAllAnimations() {
    std::map<std::string, Animation*> all;
    // Swapped out first, so the member map is already empty while the releases run.
    all.swap(m_animations);
    for (auto& entry : all) entry.second->release();
}

bool AnimationCache::addAnimationsWithFile(const std::string& plist) {
    Dictionary* root = PropertyList::dictionaryFromFile(plist);   // logs a missing or damaged file
    return root && addAnimationsWithDictionary(root);
}

bool AnimationCache::addAnimationsWithDictionary(const Dictionary* dictionary) {
    // The cast also rejects an "animations" entry of some other type, which then counts as
    // missing.
    const Dictionary* animations = dictionary ? dynamic_cast<Dictionary*>(dictionary->objectForKey("animations")) : nullptr;
    if (!animations) {
        log(LogLevel::Warning, "AnimationCache: no animations dictionary; nothing added");
        return false;
    }
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    const Dictionary* properties = dynamic_cast<Dictionary*>(dictionary->objectForKey("properties"));
    // The presence of a "properties" dictionary alone selects the layout; no version number is
    // read.
    bool version2 = properties != nullptr;
    // Sheets must be loaded before the loop below, which looks their frames up by name. Entries
    // that are not strings are passed over.
    if (properties)
        if (Array* sheets = dynamic_cast<Array*>(properties->objectForKey("spritesheets")))
            for (Ref* r : *sheets)
                if (String* s = dynamic_cast<String*>(r)) frames->addSpriteFramesWithFile(s->getString());

    for (const std::string& name : animations->keys()) {
        const Dictionary* d = dynamic_cast<Dictionary*>(animations->objectForKey(name));
        Array* list = d ? dynamic_cast<Array*>(d->objectForKey("frames")) : nullptr;
        if (!list) {
            log(LogLevel::Warning, "AnimationCache: animation '%s' has no frames; skipped", name.c_str());
            continue;
        }
        Animation* animation = Animation::create();
        for (Ref* entry : *list) {
            std::string frameName;
            // Stays 1 for version 1 lists, where every frame lasts the same time.
            float units = 1.f;
            if (version2) {
                const Dictionary* f = dynamic_cast<Dictionary*>(entry);
                // An entry of the wrong type leaves frameName empty and is reported below as a
                // frame without a name.
                if (f) {
                    frameName = f->stringForKey("spriteframe");
                    units = static_cast<float>(f->doubleForKey("delayUnits", 1.0));
                }
            } else if (String* s = dynamic_cast<String*>(entry)) {
                frameName = s->getString();
            }
            SpriteFrame* frame = frameName.empty() ? nullptr : frames->spriteFrameByName(frameName);
            if (!frame) {
                // The frame cache has logged an unknown name already.
                if (frameName.empty())
                    log(LogLevel::Warning, "AnimationCache: animation '%s' has a frame without a name; skipped",
                        name.c_str());
                continue;
            }
            // Units stretch single frames: with 1 and 3 units and a delayPerUnit of 0.1, the
            // animation lasts 0.4 seconds, the second frame taking 0.3 of it.
            animation->addAnimationFrame(AnimationFrame::create(frame, units));
        }
        if (animation->getFrames().empty()) {
            log(LogLevel::Warning, "AnimationCache: animation '%s' has no usable frames; not added", name.c_str());
            // The unused animation is autoreleased, so nothing needs to be freed here.
            continue;
        }
        if (version2) {
            animation->setDelayPerUnit(static_cast<float>(d->doubleForKey("delayPerUnit", 0.0)));
            int loops = d->intForKey("loops", 1);
            // Values below 1 become one loop; without the test, a negative number would turn into
            // a huge unsigned count.
            animation->setLoops(loops < 1 ? 1u : static_cast<unsigned int>(loops));
            animation->setRestoreOriginalFrame(d->boolForKey("restoreOriginalFrame", false));
        } else {
            // In version 1 "delay" is the time of one frame: four frames at 0.25 last one second.
            animation->setDelayPerUnit(static_cast<float>(d->doubleForKey("delay", 0.0)));
        }
        // An animation already stored under this name is replaced.
        addAnimation(animation, name);
    }
    // Says that an animations dictionary was found; individual entries may still have been
    // skipped.
    return true;
}

}  // namespace engine
