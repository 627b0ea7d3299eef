// A table cell that can draw itself clipped to an animated height (cells growing in or shrinking out).
#pragma once

#include <string>

#include "engine/actions/ActionTweenDelegate.h"
#include "engine/input/TouchDelegate.h"
#include "engine/widgets/TableViewCell.h"

class TableCellExt : public engine::TableViewCell, public engine::TargetedTouchDelegate, public engine::ActionTweenDelegate {
public:
    static TableCellExt* create();

    // A free mark for the screens; the table never reads it.
    virtual bool getSelected() const { return m_bSelected; }
    virtual void setSelected(bool selected) { m_bSelected = selected; }
    // Tweens the clip height from the cell's height to 0 (hide) or from 0 to it (show).
    virtual void clipAnimated(float duration, bool hide);
    // Back to drawing unclipped.
    virtual void stopClipping();
    virtual void updateTweenAction(float value, const std::string& key) override;

    // A clip height of 0 (or an invisible cell) draws nothing; negative or the full height draws
    // normally; anything between draws through a scissor from the cell's bottom up to it.
    void visit() override;

    float getScissorHeight() const { return m_fScissorHeight; }

    static constexpr int kClipActionTag = 23675463;
    static constexpr const char* kScissorHeightKey = "kScissorHeightKey";

protected:
    bool m_bSelected = false;
    float m_fScissorHeight = -1.f;      // -1: no clipping
};
