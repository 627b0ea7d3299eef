// What a node offers to ActionTween: a value for a named key on every update.
#pragma once

#include <string>

namespace engine {

class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() = default;
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

}  // namespace engine
