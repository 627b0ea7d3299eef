// The list widget of the list screens: the engine table's cell bookkeeping with our own touch
// handling and physics (delayed highlight, direction lock, rubber band, bounce, pull and swipe
// actions, animated insertion and removal, fading indicators, pixel-aligned clipping).
#pragma once

#include "core/ui/ScrollExt.h"
#include "engine/widgets/TableView.h"

namespace engine {
class Scale9Sprite;
}

class TableDragEdgeDelegate;
class TableSwipeDelegate;

class TableViewExt : public ScrollExt<engine::TableView> {
public:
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
    virtual void scrollToLeft();
    virtual void scrollToRight();
    // Eased over |dy| / 1000 × 0.5 s, held in [0.2, 1]; touches are taken as when idle.
    void scrollToOffset(const engine::Point& offset) override;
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
    virtual int getTouchPriority() { return m_nTouchPriority; }
    virtual bool getRemoveOutOfSightCells() { return m_bRemoveOutOfSightCells; }
    virtual void setRemoveOutOfSightCells(bool on) { m_bRemoveOutOfSightCells = on; }
    virtual void delayToTouchCell(float dt);
    virtual void delayToUnhighLightCell(float dt);
    void fadeInScrollIndicator() override;

    // ---- engine operations replaced ----
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    // Stored; a running view registers again at once.
    void setTouchPriority(int priority) { engine::Layer::setTouchPriority(priority); }
    void onExit() override;

    // ---- for tests and screens ----
    engine::TableViewCell* getEditingCell() const { return m_pEditingCell; }
    engine::TableViewCell* getTouchedCell() const { return m_pTouchedCell; }
    bool isBouncing() const { return m_physics.isBouncing(); }
    float getDecelerationRate() const { return m_physics.getDecelerationRate(); }

    ~TableViewExt() override;

protected:
    TableViewExt() = default;
    bool init() override;
    // The table's own reaction to scrolling: the delegate hears it, then cells come and go.
    void onScrolled() override;
    // The container sized to the cell positions, without moving it.
    void resizeContainer();
    // A used cell goes to the free list: will-recycle, out of the container, reset.
    void recycleCell(engine::TableViewCell* cell);
    void rebuildIndices();
    void setEditingCell(engine::TableViewCell* cell);

    float m_fDragTopActionThreshold = 150.f;
    float m_fDragBottomActionThreshold = 150.f;
    TableDragEdgeDelegate* m_pDragEdgeActionDelegate = nullptr;    // not owned
    float m_fSwipeLeftActionThreshold = 100.f;
    float m_fSwipeRightActionThreshold = 100.f;
    TableSwipeDelegate* m_pSwipeActionDelegate = nullptr;          // not owned
    // The touch priority is the layer's m_nTouchPriority (0 by default).
    bool m_bRemoveOutOfSightCells = true;
    engine::Point m_tSwipeDistance;
    engine::TableViewCell* m_pEditingCell = nullptr;   // retained until back in the free list
    engine::TableViewCell* m_pSwipedCell = nullptr;    // retained: it outlives the touch

};
