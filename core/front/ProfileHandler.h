// The statistics table of a profile detail page: 46 rows, headings summing the rows under them,
// mode rows showing one statistic of one mode and sub-mode.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/widgets/TableViewDataSource.h"
#include "engine/widgets/TableViewDelegate.h"

// Which statistic the page lists.
enum EProfileType { kProfileBestScore = 0, kProfileGamesPlayed = 1, kProfileTilesTapped = 2 };

class ProfileHandler : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kRowCount = 46;
    static constexpr int kHeading = -1;
    static constexpr int kBackgroundTag = 98;
    static constexpr int kNameTag = 110;
    static constexpr int kValueTag = 112;
    static constexpr float kCellHeight = 88.f;
    struct Row {
        const char* name;   // a string-table key, or a sub-mode's number shown as it is
        int key;            // UserData's per-mode key index, or kHeading
    };
    static const Row kProfileRows[kRowCount];

    ProfileHandler(EProfileType type, const engine::Size& cellSize) : m_eProfileType(type), m_tCellSize(cellSize) {}

    EProfileType getProfileType() const { return m_eProfileType; }
    void setProfileType(EProfileType type) { m_eProfileType = type; }
    const engine::Size& getCellSize() const { return m_tCellSize; }
    void setCellSize(const engine::Size& size) { m_tCellSize = size; }
    // The text of row `row`'s value for the page's statistic ("" for a best-score heading).
    std::string valueText(int row) const;
    // A heading's sum of the counters of the rows under it, up to the next heading.
    int headingSum(int row) const;

    engine::Size cellSizeForTable(engine::TableView*) override { return m_tCellSize; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(engine::TableView*) override { return kRowCount; }
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    void scrollViewDidScroll(engine::ScrollView*) override {}
    void scrollViewDidZoom(engine::ScrollView*) override {}

private:
    EProfileType m_eProfileType;
    engine::Size m_tCellSize;
};
