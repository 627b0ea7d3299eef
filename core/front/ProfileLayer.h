// The profile page: three statistics rows, each opening its detail page, and "Reset", which
// erases every saved score and counter after a confirmation.
#pragma once

#include "core/front/SettingsPage.h"
#include "core/ui/PopupDelegate.h"
#include "core/ui/SpriteButtonDelegate.h"

class ProfileLayer : public SettingsPage, public SpriteButtonDelegate, public PopupDelegate {
public:
    static constexpr int kRowCount = 3;
    static constexpr int kResetTag = 114;
    static constexpr int kResetPopupTag = 114;
    static constexpr float kRowHeight = 88.f;
    static constexpr const char* kRowTitles[kRowCount] = {"Best Score", "Games Played", "Tiles Collected"};

    // Autoreleased; null when the page cannot be built.
    static ProfileLayer* create();
    void hide(engine::Node* behind) { hideTo(behind); }
    // Asks before erasing.
    void reset(engine::Ref* sender);

    void buttonSelected(SpriteButton* button) override;
    void buttonUnselected(SpriteButton* button) override;
    void buttonActivated(SpriteButton* button) override;
    // "OK" erases the game data (one commit) and leaves; "Cancel" keeps everything.
    void popupLayerClickedButtonAtIndex(PopupLayer* popup, int index) override;

    SpriteButton* getRow(int index) const { return index >= 0 && index < kRowCount ? m_pRows[index] : nullptr; }
    SpriteButton* getResetButton() const { return m_pReset; }

    ~ProfileLayer() override;

protected:
    void setPageTouches(bool enabled) override;

private:
    ProfileLayer() = default;
    bool init() override;

    SpriteButton* m_pRows[kRowCount] = {};
    SpriteButton* m_pReset = nullptr;
};
