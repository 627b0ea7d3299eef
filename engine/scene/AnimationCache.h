// Animations by name, added in code or read from an animation property list.
#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

class Animation;
class Dictionary;

class AnimationCache {
public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    // Retained; replaces one of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    // Null, with one log line per unknown name.
    Animation* animationByName(const std::string& name);
    Animation* getAnimation(const std::string& name) { return animationByName(name); }
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations();
    size_t getAnimationCount() const { return m_animations.size(); }

    // An "animations" dictionary of name → animation. Version 1 (no "properties"): "frames" is
    // a list of sprite-frame names shown "delay" seconds each. Version 2: "properties" may name
    // "spritesheets" to load into the sprite frame cache first; each animation has "frames" as
    // dictionaries of "spriteframe" and "delayUnits", "delayPerUnit", "loops" and
    // "restoreOriginalFrame". Frames the frame cache does not know are skipped with a log line;
    // an animation left without frames is not added. False when the list has no animations.
    bool addAnimationsWithFile(const std::string& plist);
    bool addAnimationsWithDictionary(const Dictionary* dictionary);

private:
    AnimationCache() = default;
    ~AnimationCache();

    std::map<std::string, Animation*> m_animations;     // retained
    std::set<std::string> m_warnedNames;
};

}  // namespace engine
