// A window-sized node that can take touches and keypad keys.
#pragma once

#include <climits>

#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TouchMode { AllAtOnce, OneByOne };

// With touches enabled the layer registers itself in onEnter (before its children enter, so at
// equal priority a child registered later runs first) and unregisters in onExit. One-by-one mode
// registers a targeted delegate with the touch priority and swallow flag; all-at-once a standard
// one. A subclass may override registerWithTouchDispatcher to register differently.
class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeypadDelegate {
public:
    static Layer* create();

    virtual void registerWithTouchDispatcher();
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_bTouchEnabled; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return m_eTouchMode; }
    // Re-registers at once when the layer is running with touches on.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_nTouchPriority; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return m_bSwallowsTouches; }
    // One-by-one touches at this priority, turned on: what every modal layer and board asks for.
    void claimTouches(int priority, bool swallows = true);
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_bKeypadEnabled; }

    void onEnter() override;
    void onExit() override;

protected:
    bool init() override;

    bool m_bTouchEnabled = false;
    bool m_bKeypadEnabled = false;
    bool m_bSwallowsTouches = true;
    int m_nTouchPriority = 0;
    TouchMode m_eTouchMode = TouchMode::AllAtOnce;
};

}  // namespace engine
