// The list widget of the list screens: the engine table's cell bookkeeping with our own touch
// handling and physics (delayed highlight, direction lock, rubber band, bounce, pull and swipe
// actions, animated insertion and removal, fading indicators, pixel-aligned clipping).
#pragma once

#include "core/ui/ScrollPhysics.h"
#include "engine/widgets/TableView.h"

namespace engine {
class Scale9Sprite;
}

class TableDragEdgeDelegate;
class TableSwipeDelegate;

class TableViewExt : public engine::TableView {
public:
    static constexpr int kAnimatedScrollTag = 723485398;
    static constexpr int kEditActionTag = 78523986;
    static constexpr float kEditDuration = 0.25f;

    // Autoreleased, filled top-down; null when the initialisation fails. The data source is not
    // retained.
    static TableViewExt* create(engine::TableViewDataSource* dataSource, const engine::Size& viewSize,
                                engine::Node* container = nullptr);

    virtual bool initWithViewSize(const engine::Size& size, engine::Node* container);
    virtual void updateCellAtIndex(unsigned int idx);
    // The data source already counts the new cell; false when refused (see the source).
    virtual bool insertCellAtIndex(unsigned int idx, bool animated, bool force);
    // The data source already omits the cell; false when refused.
    virtual bool removeCellAtIndex(unsigned int idx, bool animated, bool force);
    // Ends a running animated insertion or removal at once.
    virtual void editCellDone();
    virtual void reloadData();
    virtual engine::TableViewCell* dequeueCell();
    virtual engine::TableViewCell* cellAtIndex(unsigned int idx);
    // Decelerating or running an animated scroll.
    virtual bool isScrolling();
    virtual engine::Rect getViewRect();
    virtual engine::Point getContentOffset();
    virtual void setContentOffset(const engine::Point& offset, bool animated = false);
    virtual void setContentOffsetInDuration(const engine::Point& offset, float duration);
    virtual float getZoomScale();
    virtual void setZoomScale(float scale);
    virtual void setZoomScale(float scale, bool animated);
    virtual void setZoomScaleInDuration(float scale, float duration);
    // The engine's offsets plus the insets.
    virtual engine::Point minContainerOffset();
    virtual engine::Point maxContainerOffset();
    virtual bool isNodeVisible(engine::Node* node);
    // Pause or resume the container's (and its children's) actions and schedules.
    virtual void pause(engine::Ref* sender);
    virtual void resume(engine::Ref* sender);
    virtual void beforeDraw();
    virtual void afterDraw();
    virtual void scrollToTop();
    virtual void scrollToBottom();
    virtual void scrollToLeft();
    virtual void scrollToRight();
    // Eased over |dy| / 1000 × 0.5 s, held in [0.2, 1]; touches are taken as when idle.
    virtual void scrollToOffset(const engine::Point& offset);
    virtual void scrollToOffset2(const engine::Point& offset);
    virtual void scrollToCell(unsigned int idx, bool clamp);
    virtual float getDragTopActionThreshold() { return m_fDragTopActionThreshold; }
    virtual void setDragTopActionThreshold(float v) { m_fDragTopActionThreshold = v; }
    virtual float getDragBottomActionThreshold() { return m_fDragBottomActionThreshold; }
    virtual void setDragBottomActionThreshold(float v) { m_fDragBottomActionThreshold = v; }
    virtual TableDragEdgeDelegate* getDragEdgeActionDelegate() { return m_pDragEdgeActionDelegate; }
    virtual void setDragEdgeActionDelegate(TableDragEdgeDelegate* d) { m_pDragEdgeActionDelegate = d; }
    virtual float getSwipeLeftActionThreshold() { return m_fSwipeLeftActionThreshold; }
    virtual void setSwipeLeftActionThreshold(float v) { m_fSwipeLeftActionThreshold = v; }
    virtual float getSwipeRightActionThreshold() { return m_fSwipeRightActionThreshold; }
    virtual void setSwipeRightActionThreshold(float v) { m_fSwipeRightActionThreshold = v; }
    virtual TableSwipeDelegate* getSwipeActionDelegate() { return m_pSwipeActionDelegate; }
    virtual void setSwipeActionDelegate(TableSwipeDelegate* d) { m_pSwipeActionDelegate = d; }
    virtual engine::Point getMaxInsetsOffset() { return m_tMaxInsetsOffset; }
    virtual void setMaxInsetsOffset(const engine::Point& p) { m_tMaxInsetsOffset = p; }
    virtual engine::Point getMinInsetsOffset() { return m_tMinInsetsOffset; }
    virtual void setMinInsetsOffset(const engine::Point& p) { m_tMinInsetsOffset = p; }
    virtual engine::Point getTouchTolerance() { return m_tTouchTolerance; }
    virtual void setTouchTolerance(const engine::Point& p) { m_tTouchTolerance = p; }
    virtual int getTouchPriority() { return m_nTouchPriority; }
    virtual bool getRemoveOutOfSightCells() { return m_bRemoveOutOfSightCells; }
    virtual void setRemoveOutOfSightCells(bool on) { m_bRemoveOutOfSightCells = on; }
    virtual void relocateContainer(bool animated);
    virtual void deaccelerateScrolling(float dt);
    virtual void performedAnimatedScroll(float dt);
    virtual void stoppedAnimatedScroll(engine::Node* node);
    virtual void delayToTouchCell(float dt);
    virtual void delayToUnhighLightCell(float dt);
    virtual void updateScrollIndicator();
    virtual void fadeInScrollIndicator();
    virtual void fadeOutScrollIndicator();

    // ---- engine operations replaced ----
    void setContentSize(const engine::Size& size) override;
    void visit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void registerWithTouchDispatcher() override;
    // Stored; a running view registers again at once.
    void setTouchPriority(int priority) { engine::Layer::setTouchPriority(priority); }
    void onExit() override;

    // ---- for tests and screens ----
    engine::Scale9Sprite* getVerticalIndicator() const { return m_pVerticalIndicator; }
    engine::Scale9Sprite* getHorizontalIndicator() const { return m_pHorizontalIndicator; }
    engine::TableViewCell* getEditingCell() const { return m_pEditingCell; }
    engine::TableViewCell* getTouchedCell() const { return m_pTouchedCell; }
    bool isDirectionLocked() const { return m_bDirectionLocked; }
    bool isLockedHorizontally() const { return m_bLockedHorizontally; }
    bool isBouncing() const { return m_physics.isBouncing(); }
    float getDecelerationRate() const { return m_physics.getDecelerationRate(); }
    const engine::Point& getScrollDistance() const { return m_tScrollDistance; }

    ~TableViewExt() override;

protected:
    TableViewExt() = default;
    bool init() override;
    // The table's own reaction to scrolling: the delegate hears it, then cells come and go.
    void onScrolled() override;
    // The engine's limits of a fling: its own offsets widened by a fifth of the view.
    void updateInsetLimits();
    // The container sized to the cell positions, without moving it.
    void resizeContainer();
    // A used cell goes to the free list: will-recycle, out of the container, reset.
    void recycleCell(engine::TableViewCell* cell);
    void rebuildIndices();
    bool isTracked(engine::Touch* touch) const;
    void untrack(engine::Touch* touch);
    void createIndicators();
    void setEditingCell(engine::TableViewCell* cell);

    float m_fDragTopActionThreshold = 150.f;
    float m_fDragBottomActionThreshold = 150.f;
    TableDragEdgeDelegate* m_pDragEdgeActionDelegate = nullptr;    // not owned
    float m_fSwipeLeftActionThreshold = 100.f;
    float m_fSwipeRightActionThreshold = 100.f;
    TableSwipeDelegate* m_pSwipeActionDelegate = nullptr;          // not owned
    engine::Point m_tMaxInsetsOffset;
    engine::Point m_tMinInsetsOffset;
    engine::Point m_tTouchTolerance = engine::Point(10.f, 10.f);
    // The touch priority is the layer's m_nTouchPriority (0 by default).
    bool m_bRemoveOutOfSightCells = true;
    bool m_bAnimatedScrolling = false;
    // Decelerating: the engine scroll view's m_bDecelerating; bouncing: m_physics.
    engine::Point m_tLockDistance;
    engine::Point m_tSwipeDistance;
    bool m_bDirectionLocked = false;
    bool m_bLockedHorizontally = false;
    engine::Scale9Sprite* m_pHorizontalIndicator = nullptr;        // a child
    engine::Scale9Sprite* m_pVerticalIndicator = nullptr;          // a child
    engine::TableViewCell* m_pEditingCell = nullptr;   // retained until back in the free list
    engine::TableViewCell* m_pSwipedCell = nullptr;    // retained: it outlives the touch

    ScrollPhysics m_physics;            // deceleration, bounce, fling limits and indicators
    bool m_bScissorPushed = false;
};
