// The leaderboard page's bottom bar: the six mode tabs side by side, scrolling sideways. A tap
// toggles a tab's sub-mode list; a sideways drag folds every list away.
#pragma once

#include "core/ui/ScrollViewExt.h"

class KTLeaderboardMode;

class KTLeaderboardTabs : public ScrollViewExt {
public:
    static constexpr float kTabWidthShare = 0.23f;

    // Autoreleased; the window's width by `height`.
    static KTLeaderboardTabs* create(float height);

    // The active tab's leaderboard index; -1 when no tab is active.
    int getActiveMode() const;
    // Activates the tab and sub-mode of a leaderboard index (the inverse of the index the tabs
    // report); an index no tab shows activates leaderboard 0. With scroll the tab comes to the middle.
    void setActiveMode(int index, bool scroll);
    // The tab and sub-mode showing a leaderboard index; false when none does.
    static bool tabOfIndex(int index, int& tab, int& sub);
    void unighlightAllModes();
    KTLeaderboardMode* getTab(int tag) const;

    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    KTLeaderboardTabs() = default;
    bool build(float height);
};
