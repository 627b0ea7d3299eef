// The songs page: every song with its state, the new songs sold for notes, a rewarded video that
// earns notes, and the play order switch; leaving it lines the piano up on the songs in play,
// a song bought during the visit first.
#pragma once

#include <string>

#include "core/front/StackPage.h"
#include "engine/base/Color.h"

namespace engine {
class LabelTTF;
class Node;
class Sprite;
}
class SongsTable;
class SpriteButton;

class SongsPicker : public StackPage {
public:
    static constexpr int kForSaleCount = 34;        // the new songs, sold for notes
    static constexpr int kFromHomeTag = 1;
    static constexpr int kBackButtonTag = 98;
    static constexpr int kOrderButtonTag = 115;
    static constexpr int kVideoBarTag = 1;
    static constexpr int kGiftDialogTag = 204;
    static constexpr int kGiftDialogZOrder = 10;
    static constexpr int kReportChannel = 11;
    static constexpr float kHeaderHeight = 100.f;
    static constexpr float kVideoCheckInterval = 3.f;
    static constexpr const char* kRedpointKey = "music_buy_redpoint";
    static const engine::Color3B kBlue;             // back button, checks, price tags
    static const engine::Color3B kGrey;             // a disabled label
    static const engine::Color3B kDownloadedBlue;   // titles of downloaded songs

    // The song bought during the visit, -1 when none.
    static int buyIndex;

    // Autoreleased; null when it cannot be built.
    static SongsPicker* create();
    // Slides in over `page`; opened from the home screen's tile, the page's tag becomes 1.
    bool show(engine::Node* page, bool fromHome);
    void hide(engine::Node* page) { hideTo(page); }
    void back(engine::Ref* sender) override;
    // The play order switch: shuffle <-> in order.
    void rand(engine::Ref* button);
    void playVideo(engine::Ref* sender);
    void checkVideo(float dt);
    void reportAciton(int action, const std::string& songId);
    // A touch on song `index`: toggles it in or out of play, or buys it (see the page's rules).
    void touchSong(int index);

    // ---- shared with the cells ----
    static void setCheckPicture(engine::Sprite* check, bool unlocked);
    // Green when the player can afford the song, grey when not; its price as "%d".
    static void paintPriceTag(engine::Node* tag, int index);

    // ---- read-outs ----
    SongsTable* getTable() const { return m_pTable; }
    SpriteButton* getVideoBar() const { return m_pVideoBar; }
    engine::LabelTTF* getVideoLabel() const { return m_pVideoLabel; }
    engine::Node* getVideoPriceTag() const { return m_pVideoTag; }
    SpriteButton* getOrderButton() const { return m_pOrderButton; }

    ~SongsPicker() override;

protected:
    void willLeave() override;
    void setStackTouches(bool enabled) override;

private:
    SongsPicker() = default;
    bool init() override;
    void buildHeader();
    void buildVideoBar();
    void setVideoBarReady(bool ready);
    void refreshForSale();
    // Redraws the price tags when the notes count changed (a video's notes came in).
    void watchNotes(float dt);

    SongsTable* m_pTable = nullptr;
    SpriteButton* m_pBackButton = nullptr;
    SpriteButton* m_pOrderButton = nullptr;
    SpriteButton* m_pVideoBar = nullptr;
    engine::LabelTTF* m_pVideoLabel = nullptr;
    engine::Node* m_pVideoTag = nullptr;
    int m_nShownNotes = -1;
};
