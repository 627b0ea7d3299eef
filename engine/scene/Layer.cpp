// Touch and keypad registration of a layer follows its life in the scene.
#include "engine/scene/Layer.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// Unregisters whichever kind the layer (or a subclass's own registration) used.
void unregisterTouches(Layer* layer) {
    TouchDispatcher* td = Director::getInstance()->getTouchDispatcher();
    // A cast to a base class can shift the address, and void* forgets the type. The lookup only
    // matches because registration passes the delegate through the same casts.
    const void* targeted = static_cast<TargetedTouchDelegate*>(layer);
    const void* standard = static_cast<StandardTouchDelegate*>(layer);
    if (td->isRegistered(targeted)) td->removeDelegate(targeted);
    if (td->isRegistered(standard)) td->removeDelegate(standard);
}
}  // namespace

Layer* Layer::create() {
    Layer* l = new Layer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layer::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    // Read once: nothing in this class follows a later change of the design resolution. Before a
    // view has one, this is the Director's 640 x 960 default.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* td = Director::getInstance()->getTouchDispatcher();
    // Only targeted registration carries the swallow flag; a standard delegate has just a
    // priority.
    if (m_eTouchMode == TouchMode::OneByOne) {
        td->addTargetedDelegate(static_cast<TargetedTouchDelegate*>(this), m_nTouchPriority, m_bSwallowsTouches);
    } else {
        td->addStandardDelegate(static_cast<StandardTouchDelegate*>(this), m_nTouchPriority);
    }
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == m_bTouchEnabled) return;
    m_bTouchEnabled = enabled;
    // Outside a running scene only the flag is stored, and onEnter registers from it later.
    if (!m_bRunning) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterTouches(this);
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (mode == m_eTouchMode) return;
    // The dispatcher got its settings at registration, so a live layer has to be taken out and
    // added again for a change to count. A layer that is not live picks up the new value when it
    // next registers.
    bool live = m_bTouchEnabled && m_bRunning;
    if (live) unregisterTouches(this);
    m_eTouchMode = mode;
    if (live) registerWithTouchDispatcher();
}

void Layer::setTouchPriority(int priority) {
    if (priority == m_nTouchPriority) return;
    bool live = m_bTouchEnabled && m_bRunning;
    if (live) unregisterTouches(this);
    m_nTouchPriority = priority;
    if (live) registerWithTouchDispatcher();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallows == m_bSwallowsTouches) return;
    // Standard mode never passes this flag on, so there the value is stored without registering
    // again.
    bool live = m_bTouchEnabled && m_bRunning && m_eTouchMode == TouchMode::OneByOne;
    if (live) unregisterTouches(this);
    m_bSwallowsTouches = swallows;
    if (live) registerWithTouchDispatcher();
}

// Enabling comes last, so a running layer whose touches were off registers once, with the final
// mode, priority and swallowing. If they were already on, each value that differs registers it
// again.
void Layer::claimTouches(int priority, bool swallows) {
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(priority);
    setSwallowsTouches(swallows);
    setTouchEnabled(true);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == m_bKeypadEnabled) return;
    m_bKeypadEnabled = enabled;
    // As with touches, a layer that is not running waits for onEnter.
    if (!m_bRunning) return;
    KeypadDispatcher* kd = Director::getInstance()->getKeypadDispatcher();
    if (enabled) {
        kd->addDelegate(this);
    } else {
        kd->removeDelegate(this);
    }
}

void Layer::onEnter() {
    // Before the children enter: at equal priority the children, registered later, go first.
    if (m_bTouchEnabled) registerWithTouchDispatcher();
    if (m_bKeypadEnabled) Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    // The enabled flags are left as they are, so a layer in a pushed-over scene registers again
    // when that scene is re-entered. Registrations go before the children exit, in the same order
    // as onEnter.
    if (m_bTouchEnabled) unregisterTouches(this);
    if (m_bKeypadEnabled) Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

}  // namespace engine
