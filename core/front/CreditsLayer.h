// The credits page: who made the game, in a vertical scroll area, and the makers' web address.
#pragma once

#include "core/front/SettingsPage.h"

class ScrollViewExt;

class CreditsLayer : public SettingsPage {
public:
    static constexpr int kVisitTag = 99;

    // Autoreleased; null when the page cannot be built.
    static CreditsLayer* create();
    void hide(engine::Node* behind) { hideTo(behind); }
    // Opens the makers' web address.
    void visit(engine::Ref* sender);

    ScrollViewExt* getScroll() const { return m_pScroll; }
    SpriteButton* getVisitButton() const { return m_pVisit; }

protected:
    void setPageTouches(bool enabled) override;

private:
    CreditsLayer() = default;
    bool init() override;

    ScrollViewExt* m_pScroll = nullptr;
    SpriteButton* m_pVisit = nullptr;
};
