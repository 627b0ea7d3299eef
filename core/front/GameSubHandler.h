// Rows of a home tile's sub-mode list: black and white stripes with the sub-mode names; a tap
// on a row starts that sub-mode through the home screen.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"

class GameSubHandler : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kBackgroundTag = 98;
    static constexpr int kLabelTag = 108;
    static constexpr int kRedDotTag = 100;
    static constexpr int kPartyBadgeTag = 114;
    static constexpr const char* kNewRedDotKey = "new_red_dot_show_3";
    static constexpr const char* kBlackBlueRedDotKey = "black_blue_mode_redot_show";

    GameSubHandler(int mode, bool reverseColor, const engine::Size& cellSize);

    // 12 for Arcade+, 5 for the other listed modes.
    static unsigned int rowCountForMode(int mode);

    virtual engine::Size getCellSize() const { return m_tCellSize; }
    virtual void setCellSize(const engine::Size& size) { m_tCellSize = size; }
    virtual int getMode() const { return m_eMode; }
    virtual void setMode(int mode) { m_eMode = mode; }
    virtual bool getReverseColor() const { return m_bReverseColor; }
    virtual void setReverseColor(bool reverse) { m_bReverseColor = reverse; }

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

private:
    int m_eMode = 0;
    bool m_bReverseColor = false;       // the list is white, so row colours are inverted
    engine::Size m_tCellSize;
};
