// The home screen: a 2 x 4 checkerboard of mode tiles from which every mode, the level list,
// the songs page and the settings menu start; it also runs the start-up pop-up sequence.
#pragma once

#include <string>

#include "core/ui/DimissDelegate.h"
#include "core/ui/PopupDelegate.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class Menu;
class MenuItem;
class MenuItemSprite;
class Node;
class Scene;
class Sprite;
class TableViewCell;
}
class GameLayer;
class GameSubList;
class NotesCounter;

class HomeLayer : public engine::Layer, public PopupDelegate, public DimissDelegate {
public:
    static constexpr int kTileCount = 8;
    static constexpr int kTag = 98;
    static constexpr int kZOrder = 9;
    static constexpr int kStartupTag = 97;
    static constexpr int kStartupZOrder = 100;
    static constexpr int kWelcomeTag = 99;
    static constexpr int kOverlayTag = 83;
    static constexpr int kGiftNodeTag = 82;
    static constexpr int kLabelTag = 108;
    static constexpr int kRedDotTag = 100;
    static constexpr int kBadgeExTag = 120;
    static constexpr int kColorFontTag = 99;        // on tile 1
    static constexpr int kColorStarTag = 109;       // on tile 1
    static constexpr int kSnowTag = 1001;
    static constexpr int kFacebookPopupTag = 102;
    static constexpr int kRelayTag = 13;
    static constexpr int kSongsTag = 10;
    static constexpr int kLevelListTag = 14;
    static constexpr int kShuffleMode = 6;          // the Shuffle tile's tag
    static constexpr float kStartupDelay = 1.5f;
    static constexpr float kShowFadeExtra = 1.1f;   // the background's fade outlasts the tiles
    static constexpr float kSubItemsDoneDelay = 0.6f;
    static constexpr float kShuffleWaitLimit = 1.5f;

    // Settings of the home screen.
    struct Settings {
        std::string fanPageUrl = "https://www.facebook.com/";   // the "Like us" pop-up's page
    };
    static Settings& settings();

    // The first scene: the start-up layer (when there is one) and a home screen.
    static engine::Scene* scene();
    // Autoreleased; the caller adds it to the running scene at z 9 with tag 98.
    static HomeLayer* create();
    // Plugs the home screen into the launch, the host natives, the board's and the result screen's
    // way home and the result screen's sub-mode bar; slots of the launch, the natives and the result
    // screen that are already filled keep what they hold.
    static void installHooks();
    // A new home screen replaces whatever the running scene shows, after its entrance when
    // animated, at once otherwise. Null without a running scene.
    static HomeLayer* gotoHome(bool animate);
    // How often a home screen entered the scene in this process.
    static int firstIn;

    // ---- the tile map ----
    // The mode a tile or half item starts, by its tag: 4 is Zen, 13 Relay, otherwise the tag.
    static int modeForTag(int tag);
    // Tags 2 and 14 open the level list.
    static bool opensLevelList(int tag);
    // The mode whose sub-modes a tile's list shows, or -1 when the tile has none.
    static int subListModeForTile(int index);
    // Sub-modes a listed mode offers from its tile: 12 for Arcade+, 5 otherwise; 0 outside 0..5.
    static int subModeCountForTile(int mode);
    // Tile centres of the grid and the points one tile width beyond the screen's edges.
    engine::Point innerPosOfIndex(unsigned int index) const;
    engine::Point outerPosOfIndex(unsigned int index) const;

    // ---- entrances and exits ----
    // Slides the tiles in; answers the time after which the entrance is over.
    float show(float duration);
    void hide(float duration);
    void showDone();
    void hideDone();

    // ---- starting things ----
    // Starts a round on the tile board; false (logged, menu back on) when the mode has no board.
    bool game(int mode, int subMode);
    // Starts a board already built, as game does, with the scene tagged with the mode.
    bool play(GameLayer* board, int mode);
    // A sub-mode list's cell: its list's mode and the cell's index, when both are in range.
    void game(engine::TableViewCell* cell);
    void playGuanka(int level);
    void item(engine::Ref* sender);
    void more(engine::Ref* sender);
    void facebook(engine::Ref* sender);
    void back(engine::Ref* sender);
    void callGame(engine::Ref* code);
    void showActive();
    void goRandom(int index);
    void shuffle();
    int getLastSubmode(int mode) const;

    // ---- menu state and sub-mode lists ----
    void setMenuEnabled(bool enabled);
    // The menu, the tiles and the half items back on (a page that covered the home screen went).
    void reenableMenu();
    void showSubItems(int tile, int subMode);
    void showSubItemsDone(float dt);
    void hideSubItems();

    // ---- red dots and badges ----
    void updateRedPoint();
    void removeAllReddot();
    void addNewUserRedot();
    void addBlackBlueModeRedot();
    void addBadgeOnItem(engine::MenuItem* item);
    void addBadgeOnItem(int index);
    void removeBadgeOnItem(int index);
    void addBadgeOnItemEx(int index, const char* image);
    void removeBadgeOnItemEx(int index);

    // ---- start-up sequence and promotion ----
    void removeStartup(float dt);
    void showAward();
    void showSelfAd(float dt, bool flag);
    void showSelfAd1(float dt);
    void showFlashAD();
    void onRefresh(engine::Ref* object);
    void onFlashLayerOut(engine::Ref* object);
    // An installed app's card is offered no more: a gift icon showing it is built again.
    void onInstallSuccess(engine::Ref* object);
    void messageUpdated(engine::Ref*) {}

    // ---- notes count and texts ----
    void showGift(float dt);
    void awardLayerDismissed() override;
    void languageChanged(engine::Ref* object);
    void makeColorFont();

    // ---- not started by any screen ----
    void updateActive();
    void channgeBG();
    void showSnowBlock() {}
    void delayCreateMiddleNode(float dt);
    void addGiftGuide() { m_bGiftGuide = true; }
    void moreGame(engine::Ref* sender);
    void rank(engine::Ref*) {}
    void comm(engine::Ref*) {}
    void leaderboardChanged(engine::Ref*) {}

    void popupLayerClickedButtonAtIndex(PopupLayer* popup, int index) override;
    void onEnter() override;
    void onExit() override;

    // ---- read-outs ----
    engine::MenuItemSprite* getItem(int index) const;
    engine::LabelTTF* getLabel(int index) const;
    engine::MenuItemSprite* getSettingItem() const { return m_pSettingItem; }
    engine::MenuItemSprite* getSongsItem() const { return m_pSongsItem; }
    engine::MenuItemSprite* getRelayItem() const { return m_pRelayItem; }
    engine::MenuItemSprite* getShuffleItem() const { return m_pShuffleItem; }
    engine::LabelTTF* getNotesLabel() const { return m_pNotesLabel; }
    NotesCounter* getNotesCounter() const { return m_pNotesNode; }
    engine::Menu* getMenu() const { return m_pMenu; }
    GameSubList* getSubList(int tile) const;
    bool hasGiftGuide() const { return m_bGiftGuide; }

    ~HomeLayer() override;

private:
    HomeLayer() = default;
    bool init() override;
    engine::MenuItemSprite* makeItem(const engine::Size& size, const engine::Color3B& color, int tag);
    engine::LabelTTF* makeLabel(engine::Node* item, const std::string& key, float fontSize,
                                const engine::Color3B& color);
    // Font size times the view scale; scaled to keep 40 points of margin on each side.
    void fitLabel(engine::LabelTTF* label) const;
    void setHalfItemsEnabled(bool enabled);
    engine::Sprite* makeRedDot() const;
    void layoutNotes();
    // The cell of a shown list once the list has stopped moving, else the sub-mode directly.
    void openShuffledCell(int tile, int subMode);

    engine::Sprite* m_pBackground = nullptr;
    engine::Menu* m_pMenu = nullptr;
    engine::MenuItemSprite* m_pItems[kTileCount] = {};
    engine::LabelTTF* m_pLabels[kTileCount] = {};
    engine::MenuItemSprite* m_pSettingItem = nullptr;
    engine::LabelTTF* m_pSettingLabel = nullptr;
    engine::MenuItemSprite* m_pSongsItem = nullptr;
    engine::LabelTTF* m_pSongsLabel = nullptr;
    engine::MenuItemSprite* m_pRelayItem = nullptr;
    engine::LabelTTF* m_pRelayLabel = nullptr;
    engine::MenuItemSprite* m_pShuffleItem = nullptr;
    NotesCounter* m_pNotesNode = nullptr;
    engine::LabelTTF* m_pNotesLabel = nullptr;      // the counter's number
    bool m_bGiftGuide = false;
    float m_fShuffleWait = 0.f;
};
