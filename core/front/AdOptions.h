// The ad options page: for each of the first six home modes, which kind of full-screen ad the
// game uses, in the settings menu's checkerboard; it slides up over the menu and explains itself
// on its first opening.
#pragma once

#include <string>

#include "core/front/StackPage.h"
#include "core/ui/PopupDelegate.h"

namespace engine {
class LabelTTF;
class Menu;
class MenuItemSprite;
}

class AdOptions : public StackPage, public PopupDelegate {
public:
    static constexpr int kTileCount = 8;
    static constexpr int kModeCount = 6;
    static constexpr int kLabelTag = 108;
    static constexpr int kPopupTag = -1;
    static constexpr const char* kShowAboutKey = "show_about_ad";

    // Autoreleased, with the explanation box shown while "show_about_ad" is set; null when the
    // page cannot be built.
    static AdOptions* create();
    // "<mode's home label>: Popup" for a non-zero kind, ": Banner" for 0, localised.
    static std::string getTitle(int mode, int kind);

    void show(engine::Node* behind) { showOver(behind); }
    void hide(engine::Node* behind) { hideTo(behind); }
    void back(engine::Ref* sender) override;
    void setMenuEnabled(bool enabled);
    // The kind of a mode's ad is not changed from here: the tile only sounds.
    void toggle(engine::Ref* sender);
    void reset(engine::Ref* sender);
    void none(engine::Ref*) {}

    void popupLayerClickedButtonAtIndex(PopupLayer* popup, int index) override;

    engine::MenuItemSprite* getItem(int index) const;
    engine::LabelTTF* getLabel(int index) const;
    engine::Menu* getMenu() const { return m_pMenu; }

protected:
    // It comes from below, as the Part's page of the old menu did.
    engine::Point slideOffset() const override;
    void setStackTouches(bool enabled) override { setMenuEnabled(enabled); }

private:
    AdOptions() = default;
    ~AdOptions() override;
    bool init() override;

    engine::Menu* m_pMenu = nullptr;
    engine::MenuItemSprite* m_pItems[kTileCount] = {};
    engine::LabelTTF* m_pLabels[kTileCount] = {};
};
