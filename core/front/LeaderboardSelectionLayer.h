// The settings page on which the player picks the leaderboard service: the social SDK or the
// platform game service. Leaving the page stores a changed choice and, for the platform service,
// starts its sign-in.
#pragma once

#include "core/front/StackPage.h"
#include "engine/base/Color.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"

namespace engine {
class TableViewCell;
}
class SpriteButton;
class TableViewExt;

class LeaderboardSelectionLayer : public StackPage,
                                  public engine::TableViewDataSource,
                                  public engine::TableViewDelegate {
public:
    static constexpr int kBackButtonTag = 98;
    static constexpr int kBackgroundTag = 98;     // in a row
    static constexpr int kCheckTag = 99;          // in a row
    static constexpr int kNameTag = 110;          // in a row
    static constexpr int kValueTag = 112;         // in a row
    static constexpr unsigned int kRows = 2;
    static constexpr float kRowHeight = 88.f;
    static constexpr float kHeaderHeight = 100.f;
    static constexpr float kSlideDuration = StackPage::kSlideDuration;
    static constexpr const char* kSwitchEvent = "leaderboard_switch";
    static const engine::Color3B kBlue;
    static const engine::Color3B kHighlight;

    // Autoreleased; null when the page cannot be built.
    static LeaderboardSelectionLayer* create();
    // Slides in from the right over `page`; nothing for a null page.
    void show(engine::Node* page) { showOver(page); }

    // ---- table ----
    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

    // ---- read-outs ----
    int getChosen() const { return m_nChosen; }
    int getInitial() const { return m_nInitial; }
    TableViewExt* getTable() const { return m_pTable; }
    SpriteButton* getBackButton() const { return m_pBackButton; }

    ~LeaderboardSelectionLayer() override;

private:
    LeaderboardSelectionLayer() = default;
    bool init() override;
    void buildHeader();
    void showCheck(unsigned int row, bool shown);
    // Stores a changed choice: the type, the platform sign-in and the switch event.
    void willLeave() override;

    int m_nChosen = 0;
    int m_nInitial = 0;
    TableViewExt* m_pTable = nullptr;          // a child
    SpriteButton* m_pBackButton = nullptr;     // a child
};
