// The level list over the home screen: LV.1 to LV.12 and "∞", green up to the stored level and
// grey above; a green one starts its level through the home screen.
#pragma once

#include "core/game/levels/UIGameOver.h"

class UILvs : public UIGameOver {
public:
    static constexpr int kButtonCount = 13;         // tags 0..11 the levels, 12 the endless mode
    static constexpr int kZOrder = 10;
    static constexpr const char* kButtonPicture = "slider_thumb.png";

    static UILvs* create();
    // A button's colour for a level and the stored level.
    static engine::Color3B buttonColor(int tag, int unlocked);

    void initBtns() override;
    void onClick(engine::Ref* button);
    // The back key: the home screen's menu back on, and the list goes.
    void backToHome(engine::Ref* sender) override;

    int getUnlocked() const { return m_nUnlocked; }
    SpriteButton* getLevelButton(int tag) const;

protected:
    UILvs() = default;
    void buildLayout() override;

    int m_nUnlocked = 0;
    bool m_bLeaving = false;
};
