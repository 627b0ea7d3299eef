// The bar of sub-mode buttons along the bottom fifth of the screen while a mode's board shows; a
// tap on another sub-mode swaps the board for one of that sub-mode and remembers the choice.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"

class TableViewExt;

class GameModeSelectLayer : public engine::Layer,
                            public engine::TableViewDelegate,
                            public engine::TableViewDataSource {
public:
    static constexpr int kTag = 1111;           // among the running scene's children
    static constexpr int kZOrder = 4;
    static constexpr int kTableTag = 116;
    static constexpr int kTouchPriority = -228;
    static constexpr int kTableTouchPriority = -229;
    static constexpr float kShowDelay = 0.7f;
    static constexpr float kSweepDuration = 0.8f;
    static constexpr const char* kLastPlayKeyFormat = "lastplay_%d";
    static constexpr const char* kArcadeStarsKey = "arcade_normal_star";

    // Autoreleased. A mode without a row in the name table gets an empty bar.
    static GameModeSelectLayer* create(int mode, int selected);

    // The sub-mode name keys of a mode; empty outside 0..5.
    static std::vector<std::string> itemsForMode(int mode);
    // "lastplay_<mode>".
    static std::string lastPlayKey(int mode);
    // The index of the first button in view once the bar has swept to the selection.
    static int firstVisibleIndex(int selected, int count);

    // Stores the mode and fills the items (and Arcade's stars) from the table.
    void getDataByType(int mode);
    // now: sweep at once; otherwise after kShowDelay.
    void show(bool now);
    // Scrolls so that the selected button is second from the left.
    void show2(engine::Ref* sender);

    virtual engine::Size getCellSize() const { return m_tCellSize; }
    virtual void setCellSize(const engine::Size& size) { m_tCellSize = size; }

    int getMode() const { return m_eMode; }
    int getSelected() const { return m_nSelected; }
    int getArcadeStars() const { return m_nArcadeStars; }
    const std::vector<std::string>& getItems() const { return m_vItems; }
    TableViewExt* getTable() const { return m_pTable; }

    // ---- the table's data source and delegate ----
    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    ~GameModeSelectLayer() override;

private:
    GameModeSelectLayer() = default;
    bool initWithMode(int mode, int selected);
    // Text, scale and colours of a button for its index and the selection.
    void decorateCell(engine::TableViewCell* cell, unsigned int idx);

    engine::Size m_tCellSize;
    std::vector<std::string> m_vItems;
    int m_eMode = 0;
    int m_nSelected = 0;
    int m_nArcadeStars = 0;
    TableViewExt* m_pTable = nullptr;   // child
};
