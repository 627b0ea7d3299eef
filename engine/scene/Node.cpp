// Scene-graph node: hierarchy, transform, colour cascade, and its actions and schedules.
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
// Shared by every node, so a reordered child goes after everything already at its z.
unsigned int g_uNextOrderOfArrival = 1;

// 255 is the neutral factor: 255 * 64 / 255 is 64. Other products round down, so 128 * 128 / 255
// gives 64.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>(static_cast<unsigned>(a) * b / 255u); }
}  // namespace

Node* Node::create() {
    Node* n = new Node();
    if (!n->init()) {
        delete n;
        return nullptr;
    }
    n->autorelease();
    return n;
}

// The action manager is retained here and released in the destructor; the scheduler is only
// borrowed.
Node::Node() {
    Director* d = Director::getInstance();
    m_pScheduler = d->getScheduler();
    m_pActionManager = d->getActionManager();
    if (m_pActionManager) m_pActionManager->retain();
}

Node::~Node() {
    // The update callback registered by scheduleUpdateWithPriority holds a bare pointer to this
    // node, so the scheduler must let go of it before the node is gone.
    if (m_pScheduler) m_pScheduler->unscheduleAllForTarget(this);
    if (m_pActionManager) {
        // The manager keeps targets of running actions alive, so normally there is none left.
        if (m_pActionManager->numberOfRunningActionsInTarget(this) > 0) m_pActionManager->removeAllActionsFromTarget(this);
        safeRelease(m_pActionManager);
    }
    // The children are detached without onExit or cleanup. Clearing the parent pointer matters
    // because somebody else may still retain a child, which would otherwise point at a destroyed
    // parent.
    std::vector<Node*> children;
    children.swap(m_children);
    for (Node* child : children) {
        child->setParent(nullptr);
        child->release();
    }
    safeRelease(m_pUserObject);
}

bool Node::init() { return true; }

// ---- hierarchy ----

void Node::addChild(Node* child) {
    if (!child) {
        log(LogLevel::Warning, "Node: addChild of a null child; ignored");
        return;
    }
    addChild(child, child->m_nZOrder, child->m_nTag);
}

void Node::addChild(Node* child, int zOrder) {
    if (!child) {
        log(LogLevel::Warning, "Node: addChild of a null child; ignored");
        return;
    }
    addChild(child, zOrder, child->m_nTag);
}

// The other two overloads end up here, filling in the child's current z order or tag, so those
// values survive when the caller does not give them.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log(LogLevel::Warning, "Node: addChild of a null child; ignored");
        return;
    }
    if (child == this) {
        log(LogLevel::Warning, "Node: a node cannot be its own child; ignored");
        return;
    }
    // A node has one parent at a time; to move it, remove it from the old parent first, with
    // cleanup false if its actions should survive.
    if (child->m_pParent) {
        log(LogLevel::Warning, "Node: addChild of a child that already has a parent (tag %d); ignored", child->m_nTag);
        return;
    }
    child->retain();
    m_children.push_back(child);
    child->m_nZOrder = zOrder;
    child->m_nTag = tag;
    child->m_uOrderOfArrival = g_uNextOrderOfArrival++;
    m_bReorderChildDirty = true;
    // The parent is set before the colours and the enter callbacks, because setColor, setOpacity
    // and setZOrder called from a callback read m_pParent.
    child->setParent(this);
    // The child may have been coloured while it had no parent. With cascading on, a child of
    // opacity 255 under a parent displayed at 128 is now displayed at 128.
    if (child->m_bCascadeColorEnabled) child->updateDisplayedColor(m_tDisplayedColor);
    if (child->m_bCascadeOpacityEnabled) child->updateDisplayedOpacity(m_cDisplayedOpacity);
    // A running parent has already started its own enter walk, and that walk uses a snapshot, so a
    // child added late has to be entered here.
    if (m_bRunning) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Looks at direct children only. With duplicate tags the first in the current list order wins, and
// a sort can change which one that is.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_nTag == tag) return child;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    // Out of the list first: a callback below that removes it again finds nothing to do.
    // The list's reference is held until the end.
    m_children.erase(it);
    // The child's own flag matters too: while the parent's onEnter is still walking, a sibling may
    // remove a child that has not entered yet, and that child must not get an exit.
    if (m_bRunning && child->m_bRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, actions and schedules stay registered but paused by onExit, so adding the
    // child to a running parent again resumes them.
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (!child) {
        log(LogLevel::Warning, "Node: removeChildByTag(%d): no such child", tag);
        return;
    }
    removeChild(child, cleanup);
}

// The list is emptied before any callback runs, so a callback that removes a sibling finds nothing
// and cannot release it twice. The releases wait for a second loop, which keeps the siblings alive
// until the last callback is done.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    children.swap(m_children);
    for (Node* child : children) {
        if (m_bRunning && child->m_bRunning) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->setParent(nullptr);
    }
    for (Node* child : children) child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent's release may destroy this node, so nothing here may touch a member after the
    // call.
    if (m_pParent) m_pParent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_pParent != this) {
        log(LogLevel::Warning, "Node: reorderChild of a node that is not a child; ignored");
        return;
    }
    m_bReorderChildDirty = true;
    // A fresh arrival number is given even when z stays the same: with A and B both at z 0,
    // reordering A to 0 makes it draw after B. The list itself does not move until the next sort.
    child->m_uOrderOfArrival = g_uNextOrderOfArrival++;
    child->m_nZOrder = zOrder;
}

void Node::sortAllChildren() {
    if (!m_bReorderChildDirty) return;
    // Lower z comes first, and an earlier arrival comes first within the same z. Later siblings
    // are therefore drawn on top.
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_nZOrder != b->m_nZOrder) return a->m_nZOrder < b->m_nZOrder;
        return a->m_uOrderOfArrival < b->m_uOrderOfArrival;
    });
    m_bReorderChildDirty = false;
}

void Node::setZOrder(int z) {
    if (m_pParent) {
        m_pParent->reorderChild(this, z);
    } else {
        // With no parent there is no list to reorder; the value is picked up by the addChild
        // overload that takes no z order.
        m_nZOrder = z;
    }
}

// Each call must be paired with releaseAll on the same vector, or the children leak.
std::vector<Node*> Node::retainedChildren() const {
    std::vector<Node*> out(m_children);
    for (Node* child : out) child->retain();
    return out;
}

void Node::releaseAll(std::vector<Node*>& nodes) {
    for (Node* n : nodes) n->release();
    nodes.clear();
}

// ---- geometry ----

void Node::setPosition(const Point& p) {
    m_obPosition = p;
    m_bTransformDirty = true;
}

void Node::setAnchorPoint(const Point& p) {
    m_obAnchorPoint = p;
    // Depends on both anchor and size, so setContentSize recomputes it too. A 200 x 100 node
    // anchored at (0.5, 0.5) gets (100, 50).
    m_obAnchorPointInPoints = Point(m_obContentSize.width * p.x, m_obContentSize.height * p.y);
    m_bTransformDirty = true;
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    m_bIgnoreAnchorPointForPosition = ignore;
    m_bTransformDirty = true;
}

void Node::setContentSize(const Size& s) {
    m_obContentSize = s;
    m_obAnchorPointInPoints = Point(s.width * m_obAnchorPoint.x, s.height * m_obAnchorPoint.y);
    m_bTransformDirty = true;
}

void Node::setScale(float s) {
    m_fScaleX = m_fScaleY = s;
    m_bTransformDirty = true;
}

void Node::setScale(float sx, float sy) {
    m_fScaleX = sx;
    m_fScaleY = sy;
    m_bTransformDirty = true;
}

float Node::getScale() const {
    // The warning flag is mutable so that this const getter can record that it has already logged.
    if (m_fScaleX != m_fScaleY && !m_bScaleWarned) {
        m_bScaleWarned = true;
        log(LogLevel::Warning, "Node: getScale on a node scaled %g x %g; the x scale is returned", m_fScaleX,
            m_fScaleY);
    }
    return m_fScaleX;
}

void Node::setScaleX(float s) {
    m_fScaleX = s;
    m_bTransformDirty = true;
}

void Node::setScaleY(float s) {
    m_fScaleY = s;
    m_bTransformDirty = true;
}

void Node::setRotation(float degrees) {
    m_fRotationX = degrees;
    m_bTransformDirty = true;
}

void Node::setSkewX(float degrees) {
    m_fSkewX = degrees;
    m_bTransformDirty = true;
}

void Node::setSkewY(float degrees) {
    m_fSkewY = degrees;
    m_bTransformDirty = true;
}

void Node::setVisible(bool visible) { m_bVisible = visible; }

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_pParent)
        if (!n->m_bVisible) return false;
    return true;
}

Rect Node::boundingBox() const {
    // Covers this node's own content size only; children that reach outside it are not counted.
    return nodeToParentTransform().apply(Rect(0.f, 0.f, m_obContentSize.width, m_obContentSize.height));
}

// ---- transforms ----

AffineTransform Node::nodeToParentTransform() const {
    // Setters only raise the dirty flag, so several changes in a row cost one rebuild, done on the
    // next read. A subclass that alters any input used below must raise the flag as well.
    if (!m_bTransformDirty) return m_tTransform;
    // translate(position) · rotate · skew · scale · translate(-anchor); when the anchor does not
    // count for position, the position places the bottom-left corner instead of the anchor.
    Point origin = m_obPosition;
    // With the anchor at (100, 50) and position (0, 0), the origin becomes (100, 50) and the final
    // translate takes the same amount off again. The corner lands at (0, 0), while rotation and
    // scale still pivot on the anchor.
    if (m_bIgnoreAnchorPointForPosition) origin += m_obAnchorPointInPoints;
    AffineTransform t = AffineTransform::IDENTITY.translate(origin.x, origin.y);
    if (m_fRotationX != 0.f) t = t.rotate(-degreesToRadians(m_fRotationX));   // clockwise
    if (m_fSkewX != 0.f || m_fSkewY != 0.f) {
        float kx = std::tan(degreesToRadians(m_fSkewX));
        float ky = std::tan(degreesToRadians(m_fSkewY));
        // Multiplies t by a skew matrix whose off-diagonal terms are ky and kx. The result goes
        // into a copy because each new term needs the old values of t; the translation carries
        // over unchanged. A skewX of 45 degrees gives kx = 1, so k.c becomes t.a + t.c.
        AffineTransform k = t;
        k.a = t.a + t.c * ky;
        k.b = t.b + t.d * ky;
        k.c = t.a * kx + t.c;
        k.d = t.b * kx + t.d;
        t = k;
    }
    t = t.scale(m_fScaleX, m_fScaleY).translate(-m_obAnchorPointInPoints.x, -m_obAnchorPointInPoints.y);
    m_tTransform = t;
    m_bTransformDirty = false;
    return t;
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().invert(); }

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Rebuilt from the parent chain on each call, unlike m_tWorldTransform, so it is current even
    // before the first visit or after a move since the last one.
    for (const Node* p = m_pParent; p; p = p->m_pParent) t = t.concat(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().invert(); }

Point Node::convertToNodeSpace(const Point& world) const { return worldToNodeTransform().apply(world); }

Point Node::convertToWorldSpace(const Point& local) const { return nodeToWorldTransform().apply(local); }

Point Node::convertToNodeSpaceAR(const Point& world) const {
    // The anchor is subtracted after the conversion: node-space (120, 70) with the anchor at (100,
    // 50) gives (20, 20). convertToWorldSpaceAR undoes this by adding it before converting.
    return convertToNodeSpace(world) - m_obAnchorPointInPoints;
}

Point Node::convertToWorldSpaceAR(const Point& local) const {
    return convertToWorldSpace(local + m_obAnchorPointInPoints);
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    // A null touch gives the origin, which a caller cannot tell from a real touch there.
    if (!touch) return Point::ZERO;
    return convertToNodeSpace(touch->getLocation());
}

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    if (!touch) return Point::ZERO;
    return convertToNodeSpaceAR(touch->getLocation());
}

// ---- colour and opacity ----

void Node::setColor(const Color3B& c) {
    m_tRealColor = c;
    // White stands in for a missing parent because multiplying by 255 leaves each channel as it
    // is.
    updateDisplayedColor(m_pParent ? m_pParent->m_tDisplayedColor : Color3B::WHITE);
}

void Node::setOpacity(uint8_t opacity) {
    m_cRealOpacity = opacity;
    updateDisplayedOpacity(m_pParent ? m_pParent->m_cDisplayedOpacity : 255);
}

// Expects the parent's displayed colour, not its real one, so factors from further up are already
// included. The real colour is never changed here, which lets later updates start from the
// unscaled value.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    if (m_bCascadeColorEnabled) {
        m_tDisplayedColor = Color3B(multiply(m_tRealColor.r, parentColor.r), multiply(m_tRealColor.g, parentColor.g),
                                    multiply(m_tRealColor.b, parentColor.b));
    } else {
        m_tDisplayedColor = m_tRealColor;
    }
    updateColor();
    // Children that do not cascade do not depend on this node's colour.
    for (Node* child : m_children)
        if (child->m_bCascadeColorEnabled) child->updateDisplayedColor(m_tDisplayedColor);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Two cascading levels of 128 display 128 and then 64. A node that does not cascade shows its
    // real opacity, yet still passes that on to children that do.
    m_cDisplayedOpacity = m_bCascadeOpacityEnabled ? multiply(m_cRealOpacity, parentOpacity) : m_cRealOpacity;
    updateColor();
    for (Node* child : m_children)
        if (child->m_bCascadeOpacityEnabled) child->updateDisplayedOpacity(m_cDisplayedOpacity);
}

void Node::setCascadeColorEnabled(bool enabled) {
    // The flag belongs to the receiving node: it decides whether this node takes its parent's
    // colour, not whether its children take this one's. Turning it off brings the real colour back
    // at once.
    m_bCascadeColorEnabled = enabled;
    updateDisplayedColor(m_pParent ? m_pParent->m_tDisplayedColor : Color3B::WHITE);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    m_bCascadeOpacityEnabled = enabled;
    updateDisplayedOpacity(m_pParent ? m_pParent->m_cDisplayedOpacity : 255);
}

// ---- user payload ----

void Node::setUserObject(Ref* object) { assignRetained(m_pUserObject, object); }

// ---- life in the scene ----

void Node::onEnter() {
    // Set before the walk, so a child added by a callback is entered by addChild and schedules or
    // actions started from now on are not created paused.
    m_bRunning = true;
    resumeSchedulerAndActions();
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children)
        if (child->m_pParent == this && !child->m_bRunning) child->onEnter();
    releaseAll(children);
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children)
        if (child->m_pParent == this) child->onEnterTransitionDidFinish();
    releaseAll(children);
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children)
        if (child->m_pParent == this) child->onExitTransitionDidStart();
    releaseAll(children);
}

void Node::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the walk, so a child added by an exit callback is not entered into a node
    // that is leaving.
    m_bRunning = false;
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children)
        if (child->m_pParent == this && child->m_bRunning) child->onExit();
    releaseAll(children);
}

void Node::cleanup() {
    // Actions and schedules are removed rather than paused, so a later onEnter finds nothing to
    // resume.
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Node*> children = retainedChildren();
    for (Node* child : children) child->cleanup();
    releaseAll(children);
}

// ---- drawing ----

void Node::visit() {
    // Hidden nodes skip their whole subtree, and its world transforms keep the values of the last
    // visible visit.
    if (!m_bVisible) return;
    // Must come before the snapshot below: both the search for a covering child and the split at z
    // 0 rely on sorted order.
    sortAllChildren();
    // The parent's visit has stored its world transform before it reaches its children, so a
    // single concatenation is enough here.
    m_tWorldTransform = m_pParent ? nodeToParentTransform().concat(m_pParent->m_tWorldTransform)
                                  : nodeToParentTransform();
    if (m_children.empty()) {
        draw();
        return;
    }
    // A child's visit may remove any sibling (or this node's other children); the walk keeps
    // them alive and skips the ones that left.
    std::vector<Node*> children = retainedChildren();
    // The last child that covers the surface hides everything drawn before it.
    size_t cover = children.size();
    // Searches from the end because the topmost covering child hides the most. If none is found,
    // cover stays at children.size().
    for (size_t k = children.size(); k-- > 0;) {
        if (children[k]->m_bCoversSurface && children[k]->m_bVisible) {
            cover = k;
            break;
        }
    }
    // With children at z -1, 0, 2 and 3, where the one at 2 covers, the walk starts at 2 and
    // neither the first two nor this node are drawn. If the one at -1 covers instead, this node
    // draws after it and so is still needed.
    size_t i = cover < children.size() ? cover : 0;
    const bool drawSelf = cover == children.size() || children[cover]->m_nZOrder < 0;
    // Both loops advance the same index, so the second carries on at the first child with z 0 or
    // higher, after this node's own drawing.
    for (; i < children.size() && children[i]->m_nZOrder < 0; ++i)
        if (children[i]->m_pParent == this) children[i]->visit();
    if (drawSelf) draw();
    for (; i < children.size(); ++i)
        if (children[i]->m_pParent == this) children[i]->visit();
    releaseAll(children);
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) {
        log(LogLevel::Warning, "Node: runAction of a null action; ignored");
        return nullptr;
    }
    // Without a manager the action is handed back unstarted, so a non-null result does not prove
    // that it is running.
    if (!m_pActionManager) return action;
    // On a node that is not running the action is added paused, and onEnter resumes it.
    m_pActionManager->addAction(action, this, !m_bRunning);
    return action;
}

void Node::stopAllActions() {
    if (m_pActionManager) m_pActionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (m_pActionManager && action) m_pActionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (m_pActionManager) m_pActionManager->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return m_pActionManager ? m_pActionManager->getActionByTag(tag, this) : nullptr;
}

unsigned int Node::getNumberOfRunningActions() const {
    return m_pActionManager ? m_pActionManager->numberOfRunningActionsInTarget(this) : 0;
}

void Node::setActionManager(ActionManager* manager) {
    // Setting the same manager again must return early, or the running actions would be stopped
    // for nothing.
    if (manager == m_pActionManager) return;
    // Stops the actions while the old manager is still held; they are not carried over to the new
    // one.
    stopAllActions();
    assignRetained(m_pActionManager, manager);
}

// ---- schedules ----

void Node::setScheduler(Scheduler* scheduler) {
    if (scheduler == m_pScheduler) return;
    unscheduleAllSelectors();
    // Not retained, so a replacement scheduler must outlive this node, whose destructor still
    // calls it.
    m_pScheduler = scheduler;
}

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    if (!m_pScheduler) return;
    // The lambda calls the virtual update, so a subclass only has to override that. Like the other
    // schedules here, it starts paused unless the node is running.
    m_pScheduler->scheduleUpdate(this, priority, !m_bRunning, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    if (m_pScheduler) m_pScheduler->unscheduleUpdate(this);
}

void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.f, kRepeatForever, 0.f); }

void Node::schedule(SEL_SCHEDULE selector, float interval) { schedule(selector, interval, kRepeatForever, 0.f); }

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    if (m_pScheduler) m_pScheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_bRunning);
}

// A repeat of 0 means no runs after the first, where the plain schedule overloads pass
// kRepeatForever.
void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.f, 0, delay); }

// The key is what unschedule(key) later looks up. Whatever the callback captures must stay valid
// until it is unscheduled or this node is destroyed.
void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    if (m_pScheduler)
        m_pScheduler->schedule(std::move(callback), this, interval, kRepeatForever, 0.f, !m_bRunning, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    if (m_pScheduler) m_pScheduler->schedule(std::move(callback), this, 0.f, 0, delay, !m_bRunning, key);
}

void Node::unschedule(SEL_SCHEDULE selector) {
    if (m_pScheduler) m_pScheduler->unscheduleSelector(selector, this);
}

void Node::unschedule(const std::string& key) {
    if (m_pScheduler) m_pScheduler->unschedule(key, this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const {
    // The scheduler takes a non-const target, hence the cast in a const method.
    return m_pScheduler && m_pScheduler->isScheduled(selector, const_cast<Node*>(this));
}

void Node::unscheduleAllSelectors() {
    if (m_pScheduler) m_pScheduler->unscheduleAllForTarget(this);
}

// Affects this node alone; its children are paused by their own onExit. Timers and actions are
// held, not dropped, until resumeSchedulerAndActions.
void Node::pauseSchedulerAndActions() {
    if (m_pScheduler) m_pScheduler->pauseTarget(this);
    if (m_pActionManager) m_pActionManager->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    if (m_pScheduler) m_pScheduler->resumeTarget(this);
    if (m_pActionManager) m_pActionManager->resumeTarget(this);
}

}  // namespace engine
