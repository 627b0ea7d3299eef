// Height clipping of table cells for animated insertion and removal.
#include "core/ui/TableCellExt.h"

#include <cmath>

#include "core/ui/EaseSinExpOut.h"
#include "engine/actions/ActionTween.h"
#include "engine/scene/ScissorClip.h"

using namespace engine;

// Draws a table cell cut to a height that a tween can change over time. clipAnimated starts an
// eased tween, whose values arrive in updateTweenAction and are stored as the scissor height, and
// visit reads that height on each draw to skip, clip or draw normally.
TableCellExt* TableCellExt::create() {
    TableCellExt* c = new TableCellExt();
    if (!c->init()) {
        delete c;
        return nullptr;
    }
    c->autorelease();
    return c;
}

void TableCellExt::clipAnimated(float duration, bool hide) {
    float h = getContentSize().height;
    // Set at once, so a draw before the tween's first step already uses the starting height.
    m_fScissorHeight = hide ? h : 0.f;
    stopActionByTag(kClipActionTag);
    ActionTween* tween = hide ? ActionTween::create(duration, kScissorHeightKey, h, 0.f)
                              : ActionTween::create(duration, kScissorHeightKey, 0.f, h);
    EaseSinExpOut* eased = EaseSinExpOut::create(tween);
    if (!eased) return;
    // The tag goes on the easing wrapper because that is the action being run and the one
    // stopActionByTag has to find.
    eased->setTag(kClipActionTag);
    runAction(eased);
}

void TableCellExt::stopClipping() {
    stopActionByTag(kClipActionTag);
    m_fScissorHeight = -1.f;
}

void TableCellExt::updateTweenAction(float value, const std::string& key) {
    if (key == kScissorHeightKey) m_fScissorHeight = value;
}

void TableCellExt::visit() {
    if (!m_bVisible || m_fScissorHeight == 0.f) return;
    const Size& size = getContentSize();
    // A show tween ends at the full height, so the finished cell drops the scissor without a call
    // to stopClipping.
    if (m_fScissorHeight < 0.f || m_fScissorHeight == size.height) {
        TableViewCell::visit();
        return;
    }
    Rect world = nodeToWorldTransform().apply(Rect(0.f, 0.f, size.width, m_fScissorHeight));
    // Whole pixels only: a fractional edge would let a sliver of the next row bleed through.
    float x0 = std::floor(world.getMinX()), y0 = std::floor(world.getMinY());
    float x1 = std::ceil(world.getMaxX()), y1 = std::ceil(world.getMaxY());
    if (x1 <= x0 || y1 <= y0) return;
    // A named local, so that it lives until the method returns and covers the draw below.
    ScissorClip clip(Rect(x0, y0, x1 - x0, y1 - y0));
    TableViewCell::visit();
}
