// The result of a slide level: "Success" or "Failed!", the level's title, and "Next" in place of
// "Again" after a pass below the last level.
#pragma once

#include "core/game/levels/UIGameOver.h"

class UIGameOverLv : public UIGameOver {
public:
    static UIGameOverLv* create();

    // A passed level's score is stored under the name only when it beats what is stored there,
    // so a short level never lowers the endless game's best kept under the same name.
    void initResult(const std::string& name, int score, bool passed, int level);
    void initBtns() override;
    void initBtns(bool next);
    void again(engine::Ref* sender) override;
    // The back key: the level list, over a new home screen.
    void backToHome(engine::Ref* sender) override;

    bool hasNext() const { return m_bNext; }
    int getLevel() const { return m_nLevel; }

protected:
    UIGameOverLv() = default;

    bool m_bNext = false;
    int m_nLevel = 0;
};
