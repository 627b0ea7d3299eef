// The scene-graph node: transform, children, colour and opacity, actions and schedules.
#pragma once

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

namespace engine {

class Action;
class ActionManager;
class Scheduler;
class Touch;

constexpr int kNodeTagInvalid = -1;

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;

    // ---- hierarchy ----
    // Children are retained; a child already in a parent is refused with a log line.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    Node* getChildByTag(int tag) const;
    // Children sorted by z order, then by order of arrival (sorted lazily before a visit).
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_pParent; }
    virtual void setParent(Node* parent) { m_pParent = parent; }
    // cleanup stops the child's actions and schedules (and those of its subtree).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);
    // Stable sort of children by (z order, order of arrival).
    void sortAllChildren();

    int getTag() const { return m_nTag; }
    void setTag(int tag) { m_nTag = tag; }
    int getZOrder() const { return m_nZOrder; }
    // Through the parent's reorderChild when there is one.
    void setZOrder(int z);
    unsigned int getOrderOfArrival() const { return m_uOrderOfArrival; }

    // ---- geometry ----
    virtual void setPosition(const Point& p);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return m_obPosition; }
    float getPositionX() const { return m_obPosition.x; }
    float getPositionY() const { return m_obPosition.y; }
    void setPositionX(float x) { setPosition(Point(x, m_obPosition.y)); }
    void setPositionY(float y) { setPosition(Point(m_obPosition.x, y)); }

    virtual void setAnchorPoint(const Point& p);
    const Point& getAnchorPoint() const { return m_obAnchorPoint; }
    const Point& getAnchorPointInPoints() const { return m_obAnchorPointInPoints; }
    // When ignored, the position places the node's bottom-left corner (scenes and layers do).
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_bIgnoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& s);
    const Size& getContentSize() const { return m_obContentSize; }

    virtual void setScale(float s);
    void setScale(float sx, float sy);
    // The x scale; asking it of a node with different x and y scales logs once.
    float getScale() const;
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_fRotationX; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return m_fSkewX; }
    float getSkewY() const { return m_fSkewY; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return m_bVisible; }
    // This node and every ancestor are visible.
    bool isVisibleInTree() const;
    // A node that paints every pixel of the surface opaquely (nothing checks that it does): while
    // it is set and visible, its parent's visit skips what would be drawn before it, the
    // siblings before it and, when it comes after them, the parent's own drawing.
    void setCoversSurface(bool covers) { m_bCoversSurface = covers; }
    bool coversSurface() const { return m_bCoversSurface; }

    // Rectangle of the content in the parent's space.
    Rect boundingBox() const;
    Rect getBoundingBox() const { return boundingBox(); }

    // ---- transforms ----
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& world) const;
    Point convertToWorldSpace(const Point& local) const;
    // The same, measured from the anchor point.
    Point convertToNodeSpaceAR(const Point& world) const;
    Point convertToWorldSpaceAR(const Point& local) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;

    // ---- colour and opacity ----
    virtual void setColor(const Color3B& c);
    const Color3B& getColor() const { return m_tRealColor; }
    const Color3B& getDisplayedColor() const { return m_tDisplayedColor; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_cRealOpacity; }
    uint8_t getDisplayedOpacity() const { return m_cDisplayedOpacity; }
    // With cascading on, the displayed value is this node's times its parent's displayed value.
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    // Virtual so a node may answer otherwise than it behaves; the cascade itself reads the flags.
    virtual bool isCascadeColorEnabled() const { return m_bCascadeColorEnabled; }
    virtual bool isCascadeOpacityEnabled() const { return m_bCascadeOpacityEnabled; }
    virtual void setCascadeColorEnabled(bool enabled);
    virtual void setCascadeOpacityEnabled(bool enabled);
    // Sprites and labels ask whether opacity also darkens their colour.
    virtual void setOpacityModifyRGB(bool) {}
    virtual bool isOpacityModifyRGB() const { return false; }

    // ---- user payload ----
    Ref* getUserObject() const { return m_pUserObject; }
    // Retained.
    void setUserObject(Ref* object);
    void* getUserData() const { return m_pUserData; }
    void setUserData(void* data) { m_pUserData = data; }

    // ---- life in the scene ----
    // onEnter marks this node running and resumes its schedules and actions, then enters the
    // children; onExit pauses this node, then exits the children. Walks over the children keep
    // them retained, so a callback may remove any of them (or this node) on the way.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return m_bRunning; }
    // Stops actions and schedules of this node and its subtree.
    virtual void cleanup();

    // ---- drawing ----
    // Sorts children, concatenates transforms and draws children below z 0, itself, then the rest.
    virtual void visit();
    virtual void draw() {}
    // The world transform computed by the last visit (for renderers).
    const AffineTransform& getWorldTransform() const { return m_tWorldTransform; }

    // ---- actions ----
    // The node's action manager and scheduler are the director's unless replaced.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned int getNumberOfRunningActions() const;
    ActionManager* getActionManager() const { return m_pActionManager; }
    void setActionManager(ActionManager* manager);

    // ---- schedules ----
    Scheduler* getScheduler() const { return m_pScheduler; }
    void setScheduler(Scheduler* scheduler);
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float) {}
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    // Once after delay seconds; a delay of 0 means the next frame.
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(SEL_SCHEDULE selector);
    void unschedule(const std::string& key);
    bool isScheduled(SEL_SCHEDULE selector) const;
    void unscheduleAllSelectors();
    // Stops this node's timers and actions from advancing (onExit does this; onEnter resumes).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

protected:
    Node();
    virtual bool init();
    // Subclasses that draw refresh their vertex colours here.
    virtual void updateColor() {}
    // Called when the transform changes so caches can be dropped.
    void markTransformDirty() { m_bTransformDirty = true; }
    // Children retained for the length of a walk, so a callback may remove any of them.
    std::vector<Node*> retainedChildren() const;
    static void releaseAll(std::vector<Node*>& nodes);

    Point m_obPosition;
    Point m_obAnchorPoint;
    Point m_obAnchorPointInPoints;
    Size m_obContentSize;
    float m_fScaleX = 1.f;
    float m_fScaleY = 1.f;
    float m_fRotationX = 0.f;
    float m_fSkewX = 0.f;
    float m_fSkewY = 0.f;
    bool m_bVisible = true;
    bool m_bCoversSurface = false;
    bool m_bIgnoreAnchorPointForPosition = false;
    int m_nTag = kNodeTagInvalid;
    int m_nZOrder = 0;
    unsigned int m_uOrderOfArrival = 0;
    bool m_bReorderChildDirty = false;
    bool m_bRunning = false;
    mutable bool m_bTransformDirty = true;
    mutable AffineTransform m_tTransform;
    AffineTransform m_tWorldTransform;
    mutable bool m_bScaleWarned = false;    // getScale on unequal scales logs once per node

    Color3B m_tRealColor = Color3B::WHITE;
    Color3B m_tDisplayedColor = Color3B::WHITE;
    uint8_t m_cRealOpacity = 255;
    uint8_t m_cDisplayedOpacity = 255;
    bool m_bCascadeColorEnabled = false;
    bool m_bCascadeOpacityEnabled = false;

    Node* m_pParent = nullptr;              // not retained
    std::vector<Node*> m_children;          // retained
    Ref* m_pUserObject = nullptr;           // retained
    void* m_pUserData = nullptr;            // not owned

    ActionManager* m_pActionManager = nullptr;  // retained
    Scheduler* m_pScheduler = nullptr;          // not owned (the director's lives for the process)
};

}  // namespace engine
