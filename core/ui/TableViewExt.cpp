// Touches, frame-based physics, edits with animation and indicators of the list widget.
#include "core/ui/TableViewExt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/ui/AxisMoveBy.h"
#include "core/ui/DelayedCall.h"
#include "core/ui/EaseSinExpIn.h"
#include "core/ui/EaseSinExpOut.h"
#include "core/ui/TableCellExt.h"
#include "core/ui/TableDragEdgeDelegate.h"
#include "core/ui/TableSwipeDelegate.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/ScissorClip.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/TableViewCell.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"

using namespace engine;

namespace {

// Runs a scrolling table on top of the engine's cell lists: it loads and drops rows as the
// container moves, animates row edits and turns touches into taps, drags, swipes and edge pulls.
// Offsets, row positions and the set of loaded indices must agree, so edits recompute positions
// first, then renumber the shown cells, rebuild the index set and place the cells. Touches pass
// through began, moved and ended or cancelled, sharing the touched cell, the direction lock and
// the tracked touch list. An edit or a swiped cell that is still pending keeps a new touch from
// starting a drag.
constexpr float kTouchDelay = 0.15f;
// The table's bars fade in straight to the opacity they show at.
constexpr uint8_t kIndicatorOpacity = 128;

}  // namespace

// The data source must be set before the positions are computed, and the positions before the
// content size and the first onScrolled, which picks the rows to load from them.
TableViewExt* TableViewExt::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    TableViewExt* t = new TableViewExt();
    if (!t->initWithViewSize(viewSize, container)) {
        delete t;
        return nullptr;
    }
    t->m_eFillOrder = TableViewFillOrder::TopDown;
    t->autorelease();
    t->setDataSource(dataSource);
    t->updateCellPositions();
    t->updateContentSize(true);
    t->onScrolled();
    return t;
}

// Drops the references that setEditingCell and a swipe took, if an edit or a swiped cell is still
// pending.
TableViewExt::~TableViewExt() {
    // Moves still running on the container call back into this view.
    if (m_pContainer) {
        m_pContainer->stopActionByTag(kAnimatedScrollTag);
        m_pContainer->stopActionByTag(kEditActionTag);
    }
    safeRelease(m_pEditingCell);
    safeRelease(m_pSwipedCell);
}

bool TableViewExt::init() { return initWithViewSize(Size(200.f, 200.f), nullptr); }

bool TableViewExt::initWithViewSize(const Size& size, Node* container) {
    if (!ScrollView::initWithViewSize(size, container)) return false;
    setDirection(ScrollViewDirection::Vertical);
    // The free list owns one reference per cell, taken in recycleCell, so it is released before
    // clearing; the used list is cleared without a release.
    for (TableViewCell* c : m_cellsFreed) c->release();
    m_cellsFreed.clear();
    m_cellsUsed.clear();
    m_cellsUsed.reserve(16);
    m_cellsFreed.reserve(16);
    m_indices.clear();
    updateInsetLimits();
    createIndicators();
    return true;
}

void TableViewExt::resizeContainer() {
    // The positions hold one entry more than there are cells: the start of each row and, last, the
    // total extent. Three rows of 50 give 0, 50, 100, 150, so back() is 150.
    float total = m_cellsPositions.empty() ? 0.f : m_cellsPositions.back();
    const Size& view = getViewSize();
    setContentSize(m_eDirection == ScrollViewDirection::Horizontal ? Size(total, view.height) : Size(view.width, total));
}

// ---- engine operations kept ----

void TableViewExt::updateCellAtIndex(unsigned int idx) { TableView::updateCellAtIndex(idx); }
void TableViewExt::reloadData() { TableView::reloadData(); }
TableViewCell* TableViewExt::dequeueCell() { return TableView::dequeueCell(); }
TableViewCell* TableViewExt::cellAtIndex(unsigned int idx) { return TableView::cellAtIndex(idx); }

// ---- offsets ----

void TableViewExt::scrollToLeft() { scrollToOffset2(Point(minContainerOffset().x, getContentOffset().y)); }
void TableViewExt::scrollToRight() { scrollToOffset2(Point(maxContainerOffset().x, getContentOffset().y)); }

// A request made while the table is scrolling is dropped, not queued. Only the vertical distance
// sets the duration: 1000 points take 0.5 s, 100 points would take 0.05 s and are raised to 0.2 s,
// and 3000 points are cut to 1 s.
void TableViewExt::scrollToOffset(const Point& offset) {
    if (isScrolling()) return;
    float duration = std::clamp(std::fabs(offset.y - getContentOffset().y) / 1000.f * 0.5f, 0.2f, 1.0f);
    setContentOffsetInDuration(offset, duration);
    // Cleared after the move has started, so that onTouchBegan handles a touch during it as an
    // ordinary one instead of pausing the container.
    m_bAnimatedScrolling = false;
}

void TableViewExt::scrollToOffset2(const Point& offset) {
    if (isScrolling()) return;
    setContentOffsetInDuration(offset, 0.f);
    m_bAnimatedScrolling = false;
}

// An index past the end means the last row. The target assumes rows of one height, since a single
// size is asked for the whole table.
void TableViewExt::scrollToCell(unsigned int idx, bool clamp) {
    unsigned int n = cellCount();
    if (n == 0 || !m_pDataSource) return;
    unsigned int i = std::min(idx, n - 1);
    const Size& view = getViewSize();
    float content = getContentSize().height;
    // Puts the top of row i at the top of the view when filled top-down. With 20 rows of 50 in a
    // view of 300, the content is 1000: row 0 gives -700, row 14 gives 0 and row 18 gives 200.
    float y = static_cast<float>(i) * m_pDataSource->cellSizeForTable(this).height + view.height - content;
    // Without the clamp, row 18 of that example would leave empty space under the list; the clamp
    // brings 200 back to 0. For content shorter than the view the upper limit is the height
    // difference instead of 0.
    if (clamp) y = std::max(std::min(y, std::max(0.f, view.height - content)), minContainerOffset().y);
    scrollToOffset(Point(getContentOffset().x, y));
}

// ---- the table's reaction to scrolling ----

void TableViewExt::onScrolled() {
    // An empty table stops here, so the delegate does not hear its scrolling either.
    if (!m_pContainer || cellCount() == 0) return;
    if (m_pTableDelegate) m_pTableDelegate->scrollViewDidScroll(this);
    long n = static_cast<long>(m_cellsPositions.size()) - 1;
    if (n <= 0) return;
    // The visible window is divided by the container's scale to get container coordinates; a scale
    // of zero or less counts as 1 to keep the division valid.
    float scale = m_eDirection == ScrollViewDirection::Horizontal ? m_pContainer->getScaleX() : m_pContainer->getScaleY();
    if (scale <= 0.f) scale = 1.f;
    Point offset = getContentOffset();
    const Size& view = getViewSize();
    Point lo(-offset.x / scale, -offset.y / scale);
    Point hi((view.width - offset.x) / scale, (view.height - offset.y) / scale);
    float a = fillCoordinate(lo);
    float b = fillCoordinate(hi);
    // The fill order may run against the axis, which makes the far edge the smaller coordinate;
    // the searches below need a to be the lower one.
    if (a > b) std::swap(a, b);
    // Start is the last row beginning at or before a, end the last row beginning strictly before
    // b. With positions 0, 50, 100, 150, 200 and a window of 50 to 150, start is 1 and end is 2,
    // so rows that merely touch the window's edge stay out.
    long start = static_cast<long>(std::upper_bound(m_cellsPositions.begin(), m_cellsPositions.end(), a) -
                                   m_cellsPositions.begin()) - 1;
    long end = static_cast<long>(std::lower_bound(m_cellsPositions.begin(), m_cellsPositions.end(), b) -
                                 m_cellsPositions.begin()) - 1;
    // An index outside the cells becomes the last one.
    if (start < 0 || start > n - 1) start = n - 1;
    if (end < 0 || end > n - 1) end = n - 1;
    while (start < end && m_cellsPositions[start + 1] <= a) ++start;

    if (m_bRemoveOutOfSightCells) {
        // Gathered first and moved afterwards, so that the used list is not changed while it is
        // being walked.
        std::vector<TableViewCell*> gone;
        for (TableViewCell* c : m_cellsUsed) {
            long idx = static_cast<long>(c->getIdx());
            if (idx < start || idx > end) gone.push_back(c);
        }
        for (TableViewCell* c : gone) moveCellOutOfSight(c);
    }
    // The index set tells which rows are already loaded; a stale set would make this loop skip a
    // row or load it twice.
    for (long i = start; i <= end; ++i)
        if (m_indices.find(static_cast<unsigned int>(i)) == m_indices.end()) updateCellAtIndex(static_cast<unsigned int>(i));
}

// ---- edits ----

void TableViewExt::rebuildIndices() {
    m_indices.clear();
    for (TableViewCell* c : m_cellsUsed) m_indices.insert(c->getIdx());
}

// The caller must already have taken the cell out of the used list, or it would stand in both
// lists. The delegate is told first, while the cell is still in the container and not yet reset.
void TableViewExt::recycleCell(TableViewCell* cell) {
    if (m_pTableDelegate) m_pTableDelegate->tableCellWillRecycle(this, cell);
    // Into the free list first: it holds the cell once the container lets go.
    cell->retain();
    m_cellsFreed.push_back(cell);
    cell->removeFromParentAndCleanup(true);
    cell->reset();
}

void TableViewExt::setEditingCell(TableViewCell* cell) {
    // Retained before the old one is released, so passing the cell that is already held cannot
    // destroy it.
    if (cell) cell->retain();
    safeRelease(m_pEditingCell);
    m_pEditingCell = cell;
}

// The count already includes the new row, so the valid range is 0 to n - 1; the test for n == 0
// comes before n - 1 could wrap around. With force, a running edit is completed first; without it
// the call is refused.
bool TableViewExt::insertCellAtIndex(unsigned int idx, bool animated, bool force) {
    unsigned int n = cellCount();
    if (idx == kTableCellInvalidIndex || isScrolling() || n == 0 || idx > n - 1) return false;
    if (m_pEditingCell) {
        if (!force) return false;
        editCellDone();
    }
    // Positions and container size come first, since offsetFromIndex below has to answer for the
    // new layout.
    updateCellPositions();
    resizeContainer();
    // Every shown cell from the index on now stands one index later.
    for (TableViewCell* c : m_cellsUsed)
        if (c->getIdx() >= idx) c->setIdx(c->getIdx() + 1);
    rebuildIndices();
    for (TableViewCell* c : m_cellsUsed) c->setPosition(offsetFromIndex(c->getIdx()));

    TableViewCell* cell = m_pDataSource ? m_pDataSource->tableCellAtIndex(this, idx) : nullptr;
    if (!cell) {
        // The rows have already been shifted at this point, so the call still reports success and
        // only the container is brought back into range.
        log("TableViewExt: the data source gave no cell for %u", idx);
        relocateContainer(false);
        return true;
    }
    placeCell(cell, idx);
    if (!animated) {
        relocateContainer(false);
        return true;
    }
    // Holding the cell as the editing cell also makes onTouchBegan refuse touches until
    // editCellDone.
    setEditingCell(cell);
    cell->setContentSize(cellSize(idx));
    float h = cell->getContentSize().height;
    if (TableCellExt* ext = dynamic_cast<TableCellExt*>(cell)) ext->clipAnimated(kEditDuration, false);
    // True when the new row lies at least its own height above the view's lower edge. With the
    // cell at 400, the container at -200 and a height of 80, 400 - 200 - 80 = 120, so the rows
    // from the index on move down. Otherwise the earlier rows move up.
    bool below = cell->getPositionY() + m_pContainer->getPositionY() - h >= 0.f;
    // The content grew by h, which raises the earlier rows inside the container; lowering the
    // container by the same amount keeps them still on the screen.
    if (below) m_pContainer->setPositionY(m_pContainer->getPositionY() - h);
    for (TableViewCell* c : m_cellsUsed) {
        if (below ? c->getIdx() < idx : c->getIdx() >= idx) continue;
        Point at = c->getPosition();
        // Each moving row starts where it stood before the insertion and slides to its final
        // place, so the jump in layout is not seen.
        c->setPosition(at + Point(0.f, below ? h : -h));
        Action* slide = EaseSinExpOut::create(MoveTo::create(kEditDuration, at));
        // The tag lets editCellDone stop just the edit's moves and leave other actions of the cell
        // running.
        slide->setTag(kEditActionTag);
        c->runAction(slide);
    }
    performSelectorAfterDelay(this, callfunc_selector(TableViewExt::editCellDone), kEditDuration);
    return true;
}

// The count already leaves the row out, so idx == n is allowed: it names the former last row. With
// five rows cut to four, index 4 is still valid here.
bool TableViewExt::removeCellAtIndex(unsigned int idx, bool animated, bool force) {
    unsigned int n = cellCount();
    if (idx > n || isScrolling()) return false;
    if (m_pEditingCell) {
        if (!force) return false;
        editCellDone();
    }
    // Read before updateCellPositions overwrites the old layout; for a removed last row it is the
    // only remaining source of its height.
    float oldExtent = idx + 1 < m_cellsPositions.size() ? m_cellsPositions[idx + 1] - m_cellsPositions[idx] : 0.f;
    updateCellPositions();
    resizeContainer();
    TableViewCell* removed = cellAtIndex(idx);
    if (!removed) {
        // Off screen: the shown cells after it still move up one index.
        for (TableViewCell* c : m_cellsUsed)
            if (c->getIdx() > idx) c->setIdx(c->getIdx() - 1);
        rebuildIndices();
        for (TableViewCell* c : m_cellsUsed) c->setPosition(offsetFromIndex(c->getIdx()));
        relocateContainer(false);
        return true;
    }
    // Out of the used list before any refill, so that no refill can recycle or reuse it.
    removed->retain();
    // The touched cell is not retained, so the pointer must not outlive the cell's time in the
    // table.
    if (removed == m_pTouchedCell) clearTouchedCell();
    // The highest shown index, counting the removed cell, is the one left empty by the
    // renumbering. With rows 3 to 7 shown and row 5 removed, 6 and 7 become 5 and 6, and index 7
    // is loaded anew if the table still has such a row.
    unsigned int m = 0;
    for (TableViewCell* c : m_cellsUsed) m = std::max(m, c->getIdx());
    m_cellsUsed.erase(std::remove(m_cellsUsed.begin(), m_cellsUsed.end(), removed), m_cellsUsed.end());
    for (TableViewCell* c : m_cellsUsed)
        if (c->getIdx() > idx) c->setIdx(c->getIdx() - 1);
    rebuildIndices();
    if (m < n) updateCellAtIndex(m);
    for (TableViewCell* c : m_cellsUsed) c->setPosition(offsetFromIndex(c->getIdx()));

    Point before = getContentOffset();
    // No cell at m means there was no further row to move up, so the end of the list has been
    // reached; offset zero lines the last row up with the lower edge of the view.
    if (before.y < 0.f && !cellAtIndex(m))
        setContentOffset(Point::ZERO, false);
    else
        relocateContainer(false);
    // With the offset unchanged the rows may still have shifted, so the visible range is worked
    // out again by hand.
    if (getContentOffset() == before) onScrolled();

    if (!animated) {
        // The free list takes its own reference here, which is why the one taken above can then be
        // dropped.
        recycleCell(removed);
        removed->release();
        return true;
    }
    // From here the editing cell reference keeps the removed cell alive. It stays in the container
    // for the animation but not in the used list, so scrolling cannot recycle it early.
    setEditingCell(removed);
    removed->release();
    // cellSize has no answer for an index past the new end, so a removed last row gets the extent
    // saved earlier.
    removed->setContentSize(idx < n ? cellSize(idx) : Size(removed->getContentSize().width, oldExtent));
    float h = removed->getContentSize().height;
    if (TableCellExt* ext = dynamic_cast<TableCellExt*>(removed)) ext->clipAnimated(kEditDuration, true);
    Action* lift = EaseSinExpOut::create(AxisMoveBy::create(kEditDuration, Point(0.f, h)));
    lift->setTag(kEditActionTag);
    removed->runAction(lift);
    for (TableViewCell* c : m_cellsUsed) {
        if (c->getIdx() < idx) continue;
        Point at = c->getPosition();
        // Later rows start one removed height lower, where they were before, and slide up into the
        // gap while the removed cell is lifted and clipped.
        c->setPosition(at - Point(0.f, h));
        Action* slide = EaseSinExpOut::create(MoveTo::create(kEditDuration, at));
        slide->setTag(kEditActionTag);
        c->runAction(slide);
    }
    performSelectorAfterDelay(this, callfunc_selector(TableViewExt::editCellDone), kEditDuration);
    relocateContainer(false);
    if (before.y <= 0.f && !cellAtIndex(m)) {
        m_pContainer->stopActionByTag(kEditActionTag);
        Point target = getContentOffset();
        // Starts the container where the remaining rows appear unmoved: the content lost h, so the
        // old offset is raised by h. With an old offset of -30 and h of 80 it starts at 50 and
        // settles at the target. The position is set directly, not through setContentOffset.
        m_pContainer->setPositionY(h + before.y);
        Action* settle = EaseSinExpOut::create(MoveTo::create(kEditDuration, target));
        settle->setTag(kEditActionTag);
        m_pContainer->runAction(settle);
    }
    return true;
}

// Runs when the edit's time is up, or earlier when a forced edit needs the previous one finished.
// Without an editing cell it does nothing, so a second call is harmless.
void TableViewExt::editCellDone() {
    if (!m_pEditingCell) return;
    TableViewCell* cell = m_pEditingCell;
    // This extra reference keeps the cell valid after setEditingCell(nullptr) gives up the field's
    // one.
    cell->retain();
    if (TableCellExt* ext = dynamic_cast<TableCellExt*>(cell)) ext->stopClipping();
    for (TableViewCell* c : m_cellsUsed) {
        c->stopActionByTag(kEditActionTag);
        // Rows stopped midway would stay off their places, so each is put where the finished
        // layout wants it.
        c->setPosition(offsetFromIndex(c->getIdx()));
    }
    // A cell missing from the used list was being removed and now goes to the free list; an
    // inserted one is in the used list and stays.
    if (std::find(m_cellsUsed.begin(), m_cellsUsed.end(), cell) == m_cellsUsed.end()) {
        cell->stopActionByTag(kEditActionTag);
        recycleCell(cell);
    }
    setEditingCell(nullptr);
    cell->release();
    relocateContainer(false);
    relocateContainer(false);
    fadeOutScrollIndicator();
    // A forced finish can come while the container is still settling; its move must not carry on
    // under the next edit.
    if (m_pContainer) m_pContainer->stopActionByTag(kEditActionTag);
}

// ---- touches ----

bool TableViewExt::onTouchBegan(Touch* touch) {
    if (!touch || !m_pContainer || !isVisibleInTree()) return false;
    if (!m_touches.empty() || m_pEditingCell) return false;
    if (m_pSwipedCell) {
        TableViewCell* swiped = m_pSwipedCell;
        // The field is emptied before the delegate runs, so a call back into the table no longer
        // finds a swiped cell. The touch is used up by the dismissal and starts neither a tap nor
        // a drag.
        m_pSwipedCell = nullptr;
        if (m_pSwipeActionDelegate) m_pSwipeActionDelegate->tableViewSwipeDismissed(this, swiped);
        swiped->release();
        return false;
    }
    Point p = convertTouchToNodeSpace(touch);
    const Size& view = getViewSize();
    if (!(p.x > 0.f && p.x < view.width && p.y > 0.f && p.y < view.height)) return false;
    m_tTouchPoint = p;
    m_bTouchMoved = false;
    m_bDragging = true;
    m_tScrollDistance = Point::ZERO;
    // The list keeps the touch alive between the callbacks.
    touch->retain();
    m_touches.push_back(touch);
    if (m_bAnimatedScrolling) {
        // Only paused: a finger that lifts without moving lets the scroll continue, while one that
        // moves ends it in onTouchMoved.
        pauseActionsOf(m_pContainer);
        return true;
    }
    unsigned int idx = indexFromOffset(m_pContainer->convertTouchToNodeSpace(touch));
    // A touch beside the rows is still claimed, so the table can be dragged from there.
    if (idx == kTableCellInvalidIndex) return true;
    // The highlight waits 0.15 s so that the start of a drag does not flash the row; a direction
    // lock or the end of the touch cancels it.
    scheduleOnce(schedule_selector(TableViewExt::delayToTouchCell), kTouchDelay);
    m_pTouchedCell = cellAtIndex(idx);
    return true;
}

// Looks the row up again at the finger's present place, since finger or content may have moved
// during the delay. onTouchEnded also calls it directly when no cell was remembered.
void TableViewExt::delayToTouchCell(float) {
    if (m_touches.empty() || !m_pContainer) return;
    unsigned int idx = indexFromOffset(m_pContainer->convertTouchToNodeSpace(m_touches.front()));
    if (idx == kTableCellInvalidIndex) {
        m_pTouchedCell = nullptr;
        return;
    }
    m_pTouchedCell = cellAtIndex(idx);
    if (m_pTouchedCell && m_pTableDelegate) m_pTableDelegate->tableCellHighlight(this, m_pTouchedCell);
}

void TableViewExt::delayToUnhighLightCell(float) {
    if (!m_pTouchedCell) return;
    TableViewCell* cell = m_pTouchedCell;
    // Cleared before the delegate is called, so a nested call finds nothing left to unhighlight.
    m_pTouchedCell = nullptr;
    if (m_pTableDelegate) m_pTableDelegate->tableCellUnhighlight(this, cell);
}

void TableViewExt::onTouchMoved(Touch* touch) {
    if (m_pSwipedCell || !m_pContainer) return;
    if (m_bAnimatedScrolling) {
        stoppedAnimatedScroll(nullptr);
        resumeActionsOf(m_pContainer);
        // The halted scroll is resumed first and then dropped, leaving the container to the finger
        // without paused actions on it.
        m_pContainer->stopAllActions();
    }
    Point d = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    // Small moves add up until one axis passes its tolerance; the larger sum decides. With a
    // tolerance of 10, a sum of (4, 12) locks vertically. A vertical lock holds until the touch
    // ends, but a horizontal one can still turn vertical.
    m_tLockDistance += d;
    m_tSwipeDistance += d;
    bool wasLocked = m_bDirectionLocked;
    if (!m_bDirectionLocked || m_bLockedHorizontally) {
        if (std::fabs(m_tLockDistance.x) > std::fabs(m_tLockDistance.y)) {
            if (std::fabs(m_tLockDistance.x) > m_tTouchTolerance.x) {
                m_bDirectionLocked = true;
                m_bLockedHorizontally = true;
                m_tLockDistance = Point::ZERO;
            }
        } else if (std::fabs(m_tLockDistance.y) > m_tTouchTolerance.y) {
            m_bDirectionLocked = true;
            m_bLockedHorizontally = false;
            m_tLockDistance = Point::ZERO;
        }
        if (!wasLocked && m_bDirectionLocked) {
            unschedule(schedule_selector(TableViewExt::delayToTouchCell));
            if (m_pTouchedCell) {
                TableViewCell* cell = m_pTouchedCell;
                // A vertical drag forgets the cell; a horizontal one keeps it for a swipe.
                if (!m_bLockedHorizontally) m_pTouchedCell = nullptr;
                if (m_pTableDelegate) m_pTableDelegate->tableCellUnhighlight(this, cell);
            }
        } else if (m_bDirectionLocked && m_bLockedHorizontally && m_pSwipeActionDelegate) {
            // With a swipe delegate set, a horizontal drag belongs to the swipe and every path
            // here returns before the scrolling code.
            if (!m_pTouchedCell) return;
            TableViewCell* cell = m_pTouchedCell;
            bool fired = false;
            // The distance counts from the start of the touch and must exceed the threshold: at
            // the default 100, -100 does nothing and -101 fires the left swipe.
            if (m_tSwipeDistance.x < -m_fSwipeLeftActionThreshold) {
                // This reference belongs to m_pSwipedCell and is given back by the next touch or
                // the destructor. It is taken before the delegate runs, which may change the
                // table.
                cell->retain();
                m_pSwipedCell = cell;
                fired = true;
                m_pSwipeActionDelegate->tableViewSwipeLeftActivated(this, cell);
            } else if (m_tSwipeDistance.x > m_fSwipeRightActionThreshold) {
                cell->retain();
                m_pSwipedCell = cell;
                fired = true;
                m_pSwipeActionDelegate->tableViewSwipeRightActivated(this, cell);
            }
            if (fired) {
                // Once untracked, the touch no longer scrolls or settles the list when it ends,
                // and the next touch can be accepted.
                untrack(touch);
                m_tSwipeDistance = Point::ZERO;
            }
            return;
        }
    }

    if (!isTracked(touch) || !m_bDragging) return;
    Point now = convertTouchToNodeSpace(m_touches.front());
    Point move = now - m_tTouchPoint;
    // The first move only sets the reference point, so the distance covered before it does not
    // make the list jump.
    if (!m_bTouchMoved) move = Point::ZERO;
    m_tTouchPoint = now;
    m_bTouchMoved = true;
    if (m_eDirection == ScrollViewDirection::Vertical) move.x = 0.f;
    if (m_eDirection == ScrollViewDirection::Horizontal) move.y = 0.f;

    float y = getContentOffset().y;
    Point lo = minContainerOffset(), hi = maxContainerOffset();
    const Size& view = getViewSize();
    // Past an edge the step is scaled by how far the list is already out, measured against the
    // view's height; inside the limits it follows the finger fully.
    if (y < lo.y)
        move.y *= damping(lo.y - y, view.height);
    else if (lo.y > hi.y && y > lo.y)
        // Content shorter than the view: measured against the content, so a short list stops
        // sooner; the damping's clamp keeps it from running back against the finger.
        move.y *= damping(lo.y - y, getContentSize().height);
    else if (y > hi.y)
        move.y *= damping(hi.y - y, view.height);
    m_tScrollDistance = move;
    setContentOffset(m_pContainer->getPosition() + move, false);
}

void TableViewExt::onTouchEnded(Touch* touch) {
    if (!m_pContainer) return;
    float y = getContentOffset().y;
    // Checked first, while the offset still shows how far the list was pulled; settling would
    // bring it back inside. The bottom pull counts only for content taller than the view.
    if (!m_bAnimatedScrolling && m_pDragEdgeActionDelegate) {
        if (y < minContainerOffset().y - m_fDragTopActionThreshold)
            m_pDragEdgeActionDelegate->tableViewDragTopActivated(this);
        else if (getContentSize().height > getViewSize().height && y > maxContainerOffset().y + m_fDragBottomActionThreshold)
            m_pDragEdgeActionDelegate->tableViewDragBottomActivated(this);
    }
    // A touch that never locked a direction, on a table at rest, is a tap; anything else just
    // takes the highlight away.
    if (!isScrolling() && !m_bDirectionLocked) {
        bool wasTouched = m_pTouchedCell != nullptr;
        if (!wasTouched) delayToTouchCell(0.f);
        bool inView = true;
        if (wasTouched) {
            Point inParent = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
            // boundingBox is in the parent's coordinates, so the finger is converted to the same
            // space. Lifting outside the table cancels the tap.
            inView = boundingBox().containsPoint(inParent);
        }
        if (m_pTouchedCell && inView && m_pTableDelegate) {
            // The delegate may reload the table; the cell stays alive through both calls.
            TableViewCell* cell = m_pTouchedCell;
            cell->retain();
            m_pTableDelegate->tableCellHighlight(this, cell);
            // A quick tap ends before the delayed highlight, so it is shown here and removed by a
            // scheduled call rather than at once.
            scheduleOnce(schedule_selector(TableViewExt::delayToUnhighLightCell), 0.f);
            m_pTableDelegate->tableCellTouched(this, cell);
            cell->release();
        }
    } else {
        delayToUnhighLightCell(0.f);
    }
    // A swipe has already untracked its touch and skips this. Otherwise a halted scroll resumes, a
    // drag runs on with its speed decaying, and a still finger lets the container settle.
    if (isTracked(touch)) {
        if (m_bAnimatedScrolling)
            resumeActionsOf(m_pContainer);
        else if (m_bTouchMoved)
            schedule(schedule_selector(TableViewExt::deaccelerateScrolling));
        else
            relocateContainer(true);
        untrack(touch);
    }
    m_bDirectionLocked = false;
    m_tSwipeDistance = Point::ZERO;
    m_tLockDistance = Point::ZERO;
    unschedule(schedule_selector(TableViewExt::delayToTouchCell));
    m_bDragging = false;
    m_bTouchMoved = false;
    m_tTouchPoint = Point::ZERO;
}

// The delegate hears an unhighlight at most: no tap, no edge pull and no slowing run follow a
// cancelled touch.
void TableViewExt::onTouchCancelled(Touch* touch) {
    if (isTracked(touch)) relocateContainer(true);
    m_bDirectionLocked = false;
    m_tSwipeDistance = Point::ZERO;
    m_tLockDistance = Point::ZERO;
    untrack(touch);
    if (m_touches.empty()) {
        m_bDragging = false;
        m_bTouchMoved = false;
        unschedule(schedule_selector(TableViewExt::delayToTouchCell));
        unschedule(schedule_selector(TableViewExt::delayToUnhighLightCell));
        if (m_pTouchedCell) {
            TableViewCell* cell = m_pTouchedCell;
            m_pTouchedCell = nullptr;
            if (m_pTableDelegate) m_pTableDelegate->tableCellUnhighlight(this, cell);
        }
    }
}

// The frame callbacks and the physics stop together, so no half-finished bounce is left behind
// when the view leaves the scene.
void TableViewExt::onExit() {
    unschedule(schedule_selector(TableViewExt::deaccelerateScrolling));
    unschedule(schedule_selector(TableViewExt::performedAnimatedScroll));
    m_bDecelerating = false;
    m_physics.stop();
    TableView::onExit();
}

// ---- indicators ----

void TableViewExt::fadeInScrollIndicator() {
    ScrollPhysics::fadeIn(m_pVerticalIndicator, m_pHorizontalIndicator, kIndicatorOpacity);
}

