// Cell placement, recycling and taps of a table view.
#include "engine/widgets/TableView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/widgets/TableViewCell.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    TableView* t = new TableView();
    if (!t->initWithDataSource(dataSource, viewSize, container)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

TableView::~TableView() {
    for (TableViewCell* c : m_cellsFreed) c->release();
}

bool TableView::initWithDataSource(TableViewDataSource* source, const Size& viewSize, Node* container) {
    if (!initWithViewSize(viewSize, container)) return false;
    m_pDataSource = source;
    setDirection(ScrollViewDirection::Vertical);
    updateCellPositions();
    updateContentSize(true);
    onScrolled();
    return true;
}

void TableView::setDelegate(TableViewDelegate* d) {
    m_pTableDelegate = d;
    ScrollView::setDelegate(d);
}

void TableView::setVerticalFillOrder(TableViewFillOrder order) {
    if (order == m_eFillOrder) return;
    m_eFillOrder = order;
    if (!m_cellsUsed.empty()) reloadData();
}

unsigned int TableView::cellCount() const {
    return m_pDataSource ? m_pDataSource->numberOfCellsInTableView(const_cast<TableView*>(this)) : 0u;
}

Size TableView::cellSize(unsigned int idx) const {
    return m_pDataSource ? m_pDataSource->tableCellSizeForIndex(const_cast<TableView*>(this), idx) : Size::ZERO;
}

void TableView::updateCellPositions() {
    unsigned int n = cellCount();
    m_cellsPositions.assign(n + 1, 0.f);
    bool horizontal = m_eDirection == ScrollViewDirection::Horizontal;
    float at = 0.f;
    for (unsigned int i = 0; i < n; ++i) {
        m_cellsPositions[i] = at;
        Size s = cellSize(i);
        at += std::max(0.f, horizontal ? s.width : s.height);
    }
    m_cellsPositions[n] = at;
}

void TableView::updateContentSize(bool resetOffset) {
    if (!m_pContainer) return;
    float total = m_cellsPositions.empty() ? 0.f : m_cellsPositions.back();
    const Size& view = getViewSize();
    bool horizontal = m_eDirection == ScrollViewDirection::Horizontal;
    float oldHeight = m_pContainer->getContentSize().height;
    setContentSize(horizontal ? Size(total, view.height) : Size(view.width, total));
    if (resetOffset) {
        stopAnimatedScroll();
        m_pContainer->setPosition(horizontal ? Point::ZERO : Point(0.f, minContainerOffset().y));
    } else if (!horizontal && m_eFillOrder == TableViewFillOrder::TopDown) {
        // Growth happens at the bottom of the container: keep what the top shows where it is.
        float grown = (m_pContainer->getContentSize().height - oldHeight) * m_pContainer->getScaleY();
        m_pContainer->setPosition(getContentOffset() - Point(0.f, grown));
    }
}

float TableView::fillCoordinate(const Point& p) const {
    if (m_eDirection == ScrollViewDirection::Horizontal) return p.x;
    if (m_eFillOrder == TableViewFillOrder::TopDown) return (m_pContainer ? m_pContainer->getContentSize().height : 0.f) - p.y;
    return p.y;
}

Point TableView::offsetFromIndex(unsigned int idx) const {
    if (idx + 1 >= m_cellsPositions.size()) return Point::ZERO;
    if (m_eDirection == ScrollViewDirection::Horizontal) return Point(m_cellsPositions[idx], 0.f);
    if (m_eFillOrder == TableViewFillOrder::TopDown) {
        float h = m_cellsPositions[idx + 1] - m_cellsPositions[idx];
        return Point(0.f, m_pContainer->getContentSize().height - m_cellsPositions[idx] - h);
    }
    return Point(0.f, m_cellsPositions[idx]);
}

unsigned int TableView::indexFromOffset(const Point& containerPoint) const {
    if (m_cellsPositions.size() < 2) return kTableCellInvalidIndex;
    float f = fillCoordinate(containerPoint);
    if (f < 0.f || f > m_cellsPositions.back()) return kTableCellInvalidIndex;
    auto it = std::upper_bound(m_cellsPositions.begin(), m_cellsPositions.end(), f);
    long idx = static_cast<long>(it - m_cellsPositions.begin()) - 1;
    long last = static_cast<long>(m_cellsPositions.size()) - 2;
    return static_cast<unsigned int>(std::max(0L, std::min(idx, last)));
}

TableViewCell* TableView::cellAtIndex(unsigned int idx) const {
    if (m_indices.find(idx) == m_indices.end()) return nullptr;
    for (TableViewCell* c : m_cellsUsed)
        if (c->getIdx() == idx) return c;
    return nullptr;
}

TableViewCell* TableView::dequeueCell() {
    if (m_cellsFreed.empty()) return nullptr;
    TableViewCell* c = m_cellsFreed.front();
    m_cellsFreed.erase(m_cellsFreed.begin());
    c->autorelease();    // the queue's reference goes to the pool; the container takes its own
    return c;
}

void TableView::placeCell(TableViewCell* cell, unsigned int idx) {
    cell->setIdx(idx);
    cell->setAnchorPoint(Point::ZERO);
    cell->ignoreAnchorPointForPosition(false);
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != m_pContainer) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        m_pContainer->addChild(cell);
    }
    if (std::find(m_cellsUsed.begin(), m_cellsUsed.end(), cell) == m_cellsUsed.end()) {
        auto at = std::lower_bound(m_cellsUsed.begin(), m_cellsUsed.end(), idx,
                                   [](TableViewCell* c, unsigned int i) { return c->getIdx() < i; });
        m_cellsUsed.insert(at, cell);
    }
    m_indices.insert(idx);
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
    if (cell == m_pTouchedCell) clearTouchedCell();
    if (m_pTableDelegate) m_pTableDelegate->tableCellWillRecycle(this, cell);
    cell->retain();
    m_cellsFreed.push_back(cell);
    m_cellsUsed.erase(std::remove(m_cellsUsed.begin(), m_cellsUsed.end(), cell), m_cellsUsed.end());
    m_indices.erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == m_pContainer) m_pContainer->removeChild(cell, true);
}

void TableView::updateCellAtIndex(unsigned int idx) {
    if (!m_pDataSource || idx >= cellCount()) {
        log("TableView: no cell %u to update", idx);
        return;
    }
    if (TableViewCell* old = cellAtIndex(idx)) moveCellOutOfSight(old);
    TableViewCell* cell = m_pDataSource->tableCellAtIndex(this, idx);
    if (!cell) {
        log("TableView: the data source gave no cell for %u", idx);
        return;
    }
    placeCell(cell, idx);
}

void TableView::shiftCells(unsigned int fromIdx, int delta) {
    m_indices.clear();
    for (TableViewCell* c : m_cellsUsed) {
        unsigned int idx = c->getIdx();
        if (idx >= fromIdx) idx = static_cast<unsigned int>(static_cast<long>(idx) + delta);
        c->setIdx(idx);
        c->setPosition(offsetFromIndex(idx));
        m_indices.insert(idx);
    }
}

void TableView::insertCellAtIndex(unsigned int idx) {
    unsigned int n = cellCount();
    if (idx >= n) {
        log("TableView: insert at %u refused (%u cells)", idx, n);
        return;
    }
    updateCellPositions();
    updateContentSize(false);
    shiftCells(idx, +1);
    onScrolled();
}

void TableView::removeCellAtIndex(unsigned int idx) {
    unsigned int n = cellCount();
    if (idx > n) {
        log("TableView: remove at %u refused (%u cells left)", idx, n);
        return;
    }
    if (TableViewCell* cell = cellAtIndex(idx)) moveCellOutOfSight(cell);
    updateCellPositions();
    updateContentSize(false);
    shiftCells(idx + 1, -1);
    Point clamped = clampOffset(getContentOffset(), minContainerOffset(), maxContainerOffset());
    if (m_pContainer) m_pContainer->setPosition(clamped);
    onScrolled();
}

void TableView::reloadData() {
    std::vector<TableViewCell*> shown = m_cellsUsed;
    for (TableViewCell* c : shown) moveCellOutOfSight(c);
    m_cellsUsed.clear();
    m_indices.clear();
    updateCellPositions();
    updateContentSize(true);
    onScrolled();
}

void TableView::onScrolled() {
    layoutVisibleCells();
    ScrollView::onScrolled();
}

void TableView::layoutVisibleCells() {
    if (!m_pContainer) return;
    long n = m_cellsPositions.empty() ? 0L : static_cast<long>(m_cellsPositions.size()) - 1;
    // The part of the container inside the view, along the fill axis.
    float scale = m_eDirection == ScrollViewDirection::Horizontal ? m_pContainer->getScaleX() : m_pContainer->getScaleY();
    if (scale <= 0.f) scale = 1.f;
    Point offset = getContentOffset();
    const Size& view = getViewSize();
    Point lo(-offset.x / scale, -offset.y / scale);
    Point hi((view.width - offset.x) / scale, (view.height - offset.y) / scale);
    float a = fillCoordinate(lo);
    float b = fillCoordinate(hi);
    if (a > b) std::swap(a, b);
    // Cells overlapping the open interval (a, b).
    long start = static_cast<long>(std::upper_bound(m_cellsPositions.begin(), m_cellsPositions.end(), a) -
                                   m_cellsPositions.begin()) - 1;
    long end = static_cast<long>(std::lower_bound(m_cellsPositions.begin(), m_cellsPositions.end(), b) -
                                 m_cellsPositions.begin()) - 1;
    start = std::max(0L, start);
    end = std::min(n - 1, end);
    // Zero-size cells at the start edge still count as out of sight.
    while (start <= end && m_cellsPositions[start + 1] <= a) ++start;

    std::vector<TableViewCell*> gone;
    for (TableViewCell* c : m_cellsUsed) {
        long idx = static_cast<long>(c->getIdx());
        if (idx < start || idx > end) gone.push_back(c);
    }
    for (TableViewCell* c : gone) moveCellOutOfSight(c);
    for (long i = start; i <= end; ++i)
        if (m_indices.find(static_cast<unsigned int>(i)) == m_indices.end()) updateCellAtIndex(static_cast<unsigned int>(i));
}

// ---- touches ----

void TableView::clearTouchedCell() {
    TableViewCell* cell = m_pTouchedCell;
    m_pTouchedCell = nullptr;
    if (cell && m_pTableDelegate) m_pTableDelegate->tableCellUnhighlight(this, cell);
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    if (m_touches.size() == 1) {
        unsigned int idx = indexFromOffset(m_pContainer->convertTouchToNodeSpace(touch));
        TableViewCell* cell = idx == kTableCellInvalidIndex ? nullptr : cellAtIndex(idx);
        if (cell) {
            m_pTouchedCell = cell;
            if (m_pTableDelegate) m_pTableDelegate->tableCellHighlight(this, cell);
        }
    } else {
        clearTouchedCell();    // a pinch taps nothing
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    ScrollView::onTouchMoved(touch);
    if (m_pTouchedCell && isTouchMoved()) clearTouchedCell();
}

void TableView::onTouchEnded(Touch* touch) {
    TableViewCell* cell = m_pTouchedCell;
    if (cell && std::find(m_touches.begin(), m_touches.end(), touch) != m_touches.end()) {
        m_pTouchedCell = nullptr;
        // Cells need no content size: the row under the finger is the cell's own.
        bool inside = isTouchInside(touch->getLocation()) &&
                      indexFromOffset(m_pContainer->convertTouchToNodeSpace(touch)) == cell->getIdx();
        bool tapped = inside && !isTouchMoved() && isVisibleInTree();
        // The delegate may reload the table, recycling the cell; keep it alive through both calls.
        cell->retain();
        if (m_pTableDelegate) m_pTableDelegate->tableCellUnhighlight(this, cell);
        if (tapped && m_pTableDelegate) m_pTableDelegate->tableCellTouched(this, cell);
        cell->release();
    }
    ScrollView::onTouchEnded(touch);
}

void TableView::onTouchCancelled(Touch* touch) {
    if (std::find(m_touches.begin(), m_touches.end(), touch) != m_touches.end()) clearTouchedCell();
    ScrollView::onTouchCancelled(touch);
}

}  // namespace engine
