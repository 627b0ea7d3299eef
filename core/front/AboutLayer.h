// The about page: the credits, rating and (when a newer version is known) updating the game, and
// three ways to reach the makers chosen by language, with a note and the version text.
#pragma once

#include <string>

#include "core/front/SettingsPage.h"
#include "core/ui/SpriteButtonDelegate.h"

class AboutLayer : public SettingsPage, public SpriteButtonDelegate {
public:
    static constexpr int kCreditsTag = 99;
    static constexpr int kRateTag = 114;
    static constexpr int kLinkCount = 5;          // e-mail, two social accounts, two chat accounts
    static constexpr int kMaxRows = 7;
    static constexpr int kVersionCode = 98;
    static constexpr const char* kVersionText = "Android v4.0.7";
    static constexpr float kRowHeight = 88.f;
    static constexpr const char* kIconsList = "share_icons.plist";
    static constexpr const char* kIconsPicture = "share_icons.png";

    // Where the rows lead and the names shown under them, and what the credits name; settings,
    // kept here in one place.
    struct Settings {
        std::string links[kLinkCount];            // by row tag: mail, two social, two chat
        std::string accounts[kLinkCount];         // the second line of each contact row
        std::string makersUrl;                    // the credits page's web address
        std::string brand;                        // the makers' brand on the credits page
        std::string credits;                      // who made the game, one name or role a line
        std::string engineCredit;                 // the credits page's last line
    };
    static Settings& settings();
    static void resetSettings();

    // Autoreleased; null when the page cannot be built.
    static AboutLayer* create();
    void hide(engine::Node* behind) { hideTo(behind); }
    void setButtonEnabled(bool enabled);

    void buttonSelected(SpriteButton* button) override;
    void buttonUnselected(SpriteButton* button) override;
    void buttonActivated(SpriteButton* button) override;

    int getRowCount() const { return m_nRows; }
    SpriteButton* getRow(int index) const { return index >= 0 && index < m_nRows ? m_pRowButtons[index] : nullptr; }
    // The row with that tag, or null.
    SpriteButton* getRowTagged(int tag) const;

    ~AboutLayer() override;

protected:
    void setPageTouches(bool enabled) override { setButtonEnabled(enabled); }

private:
    AboutLayer() = default;
    bool init() override;
    // One row, anchored at its upper-left corner; a non-empty account adds the second line.
    SpriteButton* addRow(float top, int tag, const std::string& label, const std::string& account,
                         const char* iconFile, const char* iconFrame);

    SpriteButton* m_pRowButtons[kMaxRows] = {};
    int m_nRows = 0;
};
