// One mode tab of the leaderboard page's bar. Highlighted, it unfolds the list of its sub-modes
// above the bar; a chosen sub-mode makes it the active tab.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class Sprite;
}
class KTLModeHandler;
class KTLeaderboardTabs;
class TableViewExt;

class KTLeaderboardMode : public engine::Layer {
public:
    static constexpr int kTabCount = 6;
    static constexpr float kListHeight = 300.f;
    static constexpr int kListTouchPriority = -128;
    static constexpr int kTouchPriority = -1;
    static constexpr const char* kUpdateNotification = "update_kt_leaderboard";
    static const char* const kTabNames[kTabCount];

    // Autoreleased; `tag` is the mode (0..5), `bar` the bar holding the tab (not retained).
    static KTLeaderboardMode* create(int tag, const engine::Size& size, KTLeaderboardTabs* bar);

    void setActiveSubMode(int sub);
    int getActiveSubMode() const { return m_nActiveSubMode; }
    // Stores it; an activation posts "update_kt_leaderboard" with this tab.
    void setActive(bool active);
    bool isActive() const { return m_bActive; }
    void setHightLight(bool highlighted);
    bool isHighlighted() const { return m_bHighlighted; }
    // A row of the sub-mode list: that sub-mode becomes the bar's active leaderboard.
    void modeSelected(int row);
    // The leaderboard index of the active sub-mode; -1 without one.
    int activeIndex() const;

    engine::LabelTTF* getNameLabel() const { return m_pNameLabel; }
    engine::LabelTTF* getSubModeLabel() const { return m_pSubModeLabel; }
    engine::Node* getSubModeList() const { return m_pSubModeList; }
    TableViewExt* getSubModeTable() const { return m_pSubModeTable; }
    engine::Sprite* getBackground() const { return m_pBackground; }

    bool onTouchBegan(engine::Touch* touch) override;
    ~KTLeaderboardMode() override;

private:
    KTLeaderboardMode() = default;
    bool initWithTag(int tag, const engine::Size& size, KTLeaderboardTabs* bar);
    void redraw();
    void buildList();

    bool m_bActive = false;
    bool m_bHighlighted = false;
    engine::LabelTTF* m_pNameLabel = nullptr;
    engine::LabelTTF* m_pSubModeLabel = nullptr;
    engine::Node* m_pSubModeList = nullptr;
    TableViewExt* m_pSubModeTable = nullptr;
    engine::Sprite* m_pBackground = nullptr;
    engine::Sprite* m_pEdge = nullptr;
    int m_nActiveSubMode = -1;
    KTLeaderboardTabs* m_pBar = nullptr;        // not retained: the bar holds this tab
    KTLModeHandler* m_pHandler = nullptr;       // owned
};
