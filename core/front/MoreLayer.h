// The settings menu: a 2 x 6 checkerboard of tiles that open settings pages, toggle settings in
// place or hand over to the host; it slides up over the home screen and every page it opens
// slides in over it.
#pragma once

#include <string>

#include "core/front/StackPage.h"

namespace engine {
class LabelTTF;
class Menu;
class MenuItemSprite;
class Node;
class Sprite;
}
class SettingsPage;

class MoreLayer : public StackPage {
public:
    static constexpr int kTileCount = 12;
    static constexpr int kLabelTag = 108;
    static constexpr int kRedDotTag = 100;
    static constexpr int kCardTag = 1003;           // the settings card, on tile 1
    static constexpr int kCardIconTag = 100;        // in the card: the icon and the title
    static constexpr int kCardRedDotTag = 10;
    static constexpr int kSongSubMenuTag = 109;
    static constexpr int kReportChannel = 12;
    // Store keys of the menu's settings and red dots.
    static constexpr const char* kMessageKey = "notifycation_message";
    static constexpr const char* kBoostKey = "kboost_enable";
    static constexpr const char* kTutorialKey = "how_to_play";
    static constexpr const char* kTilesSizeKey = "tiles_size";
    static constexpr const char* kSoundBadgeKey = "sound_badge";
    static constexpr const char* kProfileBadgeKey = "profile_badge";
    static constexpr const char* kLanguageBadgeKey = "language_badge";
    static constexpr const char* kAdOptionBadgeKey = "ad_option_badge";
    static constexpr const char* kSongsBadgeKey = "songs_badge";
    static constexpr const char* kThemeRedDotKey = "theme_reddot";
    static constexpr const char* kMoreGameRedDotKey = "moregame_red_dot_show";
    static constexpr const char* kGameSdkCloseSwitch = "game_sdk_close_switch";

    // Autoreleased; observes the language and message notifications. Null when it cannot be built.
    static MoreLayer* create();
    // The red-dot report on the settings channel: "tab=%d&area=%d&reddot=%d&action=%d".
    static void reportRedDot(int tab, int area, int reddot, int action);

    // Slides up over `behind` (the home screen), which moves up and is hidden.
    void show(engine::Node* behind);
    // Slides down and goes; the page behind comes back, the float ball shows again.
    void hide(engine::Node* behind);
    void setMenuEnabled(bool enabled);

    // ---- the tiles ----
    void back(engine::Ref* sender) override;
    void rate(engine::Ref* sender);
    void info(engine::Ref* sender);
    void rank(engine::Ref* sender);
    void songs(engine::Ref* sender);
    void tap(engine::Ref* sender);
    void sound(engine::Ref* sender);
    void move(engine::Ref* sender);
    void enableBoost(engine::Ref* sender);
    void theme(engine::Ref* sender);
    void lang(engine::Ref* sender);
    void more(engine::Ref* sender);
    void about(engine::Ref* sender);
    // ---- handlers no tile carries; each reads the sender's label (child 108) where it shows a state ----
    void tutorial(engine::Ref* sender);
    void size(engine::Ref* sender);
    void ad(engine::Ref* sender);
    void rest(engine::Ref* sender);
    void msg(engine::Ref* sender);
    void songList(engine::Ref* sender);
    void composer(engine::Ref* sender);
    void none(engine::Ref*) {}
    void showSongSubItems(engine::Node* tile);
    void showSubItemsDone(engine::Node* tile);
    void toNeitui(engine::Ref* sender);

    // ---- red dots; indexes above 11 are ignored ----
    void addBadgeOnItem(int index);
    void addBadgeOnItemNew(int index);
    void removeBadgeOnItem(int index);
    void updateReddot();

    void languageChanged(engine::Ref* object);
    void messageUpdated(engine::Ref*) {}
    void showNeitui();

    // ---- read-outs ----
    engine::MenuItemSprite* getItem(int index) const;
    // The label a tile shows (in the split layout tile 11's is the "About" half's).
    engine::LabelTTF* getLabel(int index) const;
    engine::LabelTTF* getFeedbackLabel() const { return m_pFeedbackLabel; }
    engine::Menu* getMenu() const { return m_pMenu; }
    bool isGameSdkClosed() const { return m_bGameSdkClosed; }
    const std::string& getSettingCard() const { return m_sSettingCard; }

protected:
    engine::Point slideOffset() const override;
    void setStackTouches(bool enabled) override { setMenuEnabled(enabled); }

private:
    MoreLayer() = default;
    ~MoreLayer() override;
    bool init() override;
    engine::MenuItemSprite* makeItem(const engine::Size& size, bool white, void (MoreLayer::*handler)(engine::Ref*));
    engine::LabelTTF* makeLabel(engine::Node* item, const std::string& text, float fontSize, bool whiteText);
    void fitLabel(engine::LabelTTF* label, float room) const;
    void setLabel(engine::LabelTTF* label, const std::string& key);
    // Writes a bool setting, durably, before anything reports it.
    static void storeBool(const char* key, bool value);
    // Clears a badge key when set (flushed); true when it was set.
    static bool clearBadge(const char* key);
    void pageNotLinked(const char* page);
    // Slides a settings page in over the menu; a page that cannot be built leaves the menu usable.
    void openPage(SettingsPage* page, const char* name);
    void openSongs();

    engine::Menu* m_pMenu = nullptr;
    engine::Menu* m_pSplitMenu = nullptr;           // tile 11's halves in the split layout
    engine::MenuItemSprite* m_pItems[kTileCount] = {};
    engine::LabelTTF* m_pLabels[kTileCount] = {};
    engine::LabelTTF* m_pAboutLabel = nullptr;
    engine::LabelTTF* m_pFeedbackLabel = nullptr;
    bool m_bGameSdkClosed = false;
    std::string m_sSettingCard;
};
