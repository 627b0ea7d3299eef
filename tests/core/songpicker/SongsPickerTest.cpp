// The songs picker as the player meets it: opened from the home screen's Songs tile, buying a
// song for notes (and refused when short), earning notes by a rewarded video, leaving songs out of
// play, the play order switch, and the order the piano plays after a purchase.
#include <gtest/gtest.h>

#include "core/app/UserData.h"
#include "core/front/GiftDialog.h"
#include "core/front/SongsHandler.h"
#include "core/front/SongsPicker.h"
#include "core/front/SongsTable.h"
#include "core/game/SongTable.h"
#include "core/home/HomeFixture.h"
#include "engine/audio/SoundEngine.h"
#include "core/ui/SpriteButton.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/TableViewCell.h"

using namespace hometest;

// Helpers that drive the running game and look its nodes up afresh on each call, so that no test
// holds a cell or page the scene has since replaced. The cell helpers go through picker() and
// therefore need the page to be open.
class SongsPage : public HomeFixture {
protected:
    // Launches only when no scene exists, so a test can call launch() first and set notes or the
    // video answer before the page is built. Passing false returns the page while it is still
    // sliding. The result is null if the tap opened nothing.
    SongsPicker* open(bool waitForSlide = true) {
        if (!scene()) launch();
        seconds(2.f);
        tap(inside(home()->getSongsItem()));
        frames(1);
        if (waitForSlide) seconds(StackPage::kSlideDuration + 0.05f);
        return picker();
    }
    static SongsPicker* picker() {
        // Stays null when no child of the scene is a SongsPicker, which is how the tests see that
        // the page has gone.
        SongsPicker* found = nullptr;
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* p = dynamic_cast<SongsPicker*>(child)) found = p;
        }
        return found;
    }
    static engine::TableViewCell* cell(int index) {
        return picker()->getTable()->cellAtIndex(static_cast<unsigned int>(index));
    }
    static UserData* user() { return Sharer::shareApp()->shareUserData(); }
    static void setNotes(int n) { user()->setTilesCollected(n, true); }
    // Neither this nor check() tests the cell for null, so scroll the row into view before calling
    // them.
    static engine::Node* priceTag(int index) { return cell(index)->getChildByTag(SongsHandler::kPriceTag); }
    static engine::Node* check(int index) { return cell(index)->getChildByTag(SongsHandler::kCheckTag); }
    // Brings a song's cell into view (no touch) and touches it as the table would.
    static void bringIntoView(int index) {
        // An offset of view height minus content height shows the first row at the top, and each
        // row's height added moves the content up by one row. With a view of 800 and 68 rows of
        // 100, top is -6000 and song 24 lands at -3600. For the last rows the sum rises above
        // zero, and it is not clamped here.
        SongsTable* table = picker()->getTable();
        const float top = table->getViewSize().height - table->getContainer()->getContentSize().height;
        table->setContentOffset(engine::Point(0.f, top + index * SongsHandler::kCellHeight), false);
        frames(1);
    }
    static void touch(int index) {
        bringIntoView(index);
        SongsTable* table = picker()->getTable();
        // A failed ASSERT returns from this helper alone, and the calling test runs on. The cell
        // is looked up after the scroll because the scroll decides which rows have one.
        ASSERT_NE(cell(index), nullptr) << index;
        // The handler is called directly, so neither the position of a finger nor the table's own
        // touch handling plays a part.
        table->getHandler()->tableCellTouched(table, cell(index));
        frames(1);
    }
    static void videoReady(bool ready) {
        // Answers 1 to the video question when ready is true and 0 to every other action. The flag
        // is captured by value, so a changed answer needs another call. Calls are still recorded,
        // as the tests read doActions() afterwards.
        host().registerMethod(kHostClass, "doAction", "(I)I", [ready](const std::vector<engine::HostValue>& args) {
            return engine::HostValue(args.at(0).asInt() == NativeActionCode::kIsVideoReady && ready ? 1 : 0);
        });
    }
    static std::vector<std::string> songReports() {
        std::vector<std::string> out;
        for (const auto& call : host().callsOf(kHostClass, "reportOrShowEnd")) {
            // Keeps the two-argument calls that start with 11, in call order, so front() is the
            // first report and back() the latest. Both need at least one report to exist.
            if (call.args.size() == 2 && call.args[0].asInt() == 11) out.push_back(call.args[1].asText());
        }
        return out;
    }
};

TEST_F(SongsPage, TheSongsTileSlidesThePageInAndBackReturnsToTheHomeScreen) {
    // Not waiting for the slide catches the page while it is still to the right of its final
    // place.
    SongsPicker* p = open(false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTag(), SongsPicker::kFromHomeTag);
    EXPECT_EQ(p->getUserObject(), home());
    EXPECT_GT(p->getPositionX(), 0.f);
    // The extra 0.05 seconds carry the clock past the end of the slide, so the position can be
    // compared with exactly 0.
    seconds(StackPage::kSlideDuration + 0.05f);
    EXPECT_FLOAT_EQ(p->getPositionX(), 0.f);
    EXPECT_FALSE(home()->isVisible());
    // The first songs show at the top, every new song for sale with its price.
    ASSERT_NE(cell(0), nullptr);
    // A cell's origin is its lower edge, so the first row must end between 200 and 300 below the
    // top of the page. On a page 1136 high that is between 836 and 936.
    EXPECT_LT(cell(0)->convertToWorldSpace(engine::Point(0.f, 0.f)).y, p->getContentSize().height - 200.f);
    EXPECT_GT(cell(0)->convertToWorldSpace(engine::Point(0.f, 0.f)).y, p->getContentSize().height - 300.f);
    EXPECT_TRUE(priceTag(0)->isVisible());
    EXPECT_FALSE(check(0)->isVisible());
    EXPECT_EQ(songReports().front(), "action=1&music=&coin_num=0&music_num=0");
    backKey();
    seconds(StackPage::kSlideDuration + 0.05f);
    EXPECT_EQ(picker(), nullptr);
    EXPECT_TRUE(home()->isVisible());
    // Both the menu and the tile must accept touches again, or the player could not open the page
    // a second time.
    EXPECT_TRUE(home()->getMenu()->isEnabled());
    EXPECT_TRUE(home()->getSongsItem()->isEnabled());
}

TEST_F(SongsPage, BuyingForNotesChecksTheSongAndShortNotesRaiseTheCoinsDialogOrReport) {
    engine::SceneRenderer::getInstance()->install(sharedContext());
    launch();
    // One note short of song 6, which costs 5000, so the boundary is tested from both sides.
    setNotes(4999);
    ASSERT_NE(open(), nullptr);
    auto tagColour = [](int index) {
        bringIntoView(index);
        return priceTag(index)->getColor();
    };
    EXPECT_EQ(tagColour(7), engine::Color3B(146, 146, 146)) << "6000 > 4999";
    EXPECT_EQ(tagColour(6), engine::Color3B(146, 146, 146)) << "5000 > 4999";
    setNotes(5000);
    // The colours are read some frames after the change, not directly after it.
    frames(31);
    EXPECT_EQ(tagColour(6), engine::Color3B(81, 164, 1)) << "the tags follow the notes count";
    setNotes(600);
    frames(31);

    touch(24);   // 500 notes
    EXPECT_EQ(Sound::getBuildInSongType(24), Sound::kSongGiven);
    // 600 notes less the price of 500 leave 100, and the report below carries this remainder, not
    // the sum before the purchase.
    EXPECT_EQ(user()->getTilesCollected(), 100);
    EXPECT_TRUE(check(24)->isVisible());
    EXPECT_FALSE(priceTag(24)->isVisible());
    EXPECT_EQ(SongsPicker::buyIndex, 24);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SongsPicker::kRedpointKey, 0), 1);
    // Ids count from one, so index 24 is reported as song_25.
    EXPECT_EQ(songReports().back(), "action=2&music=song_25&coin_num=100&music_num=1");
    EXPECT_EQ(doActions().back(), NativeActionCode::kSongUnlocked);

    // Short of notes without a video: the host is told, nothing is bought.
    touch(6);
    EXPECT_EQ(Sound::getBuildInSongType(6), Sound::kSongForSale);
    EXPECT_EQ(doActions().back(), NativeActionCode::kLockedSongTouched);
    // The refused touch is reported with the count of notes and songs unchanged.
    EXPECT_EQ(songReports().back(), "action=3&music=song_07&coin_num=100&music_num=1");
    // With a video ready: the coins dialog of kind 2.
    videoReady(true);
    touch(6);
    auto* dialog = dynamic_cast<GiftDialog*>(scene()->getChildByTag(SongsPicker::kGiftDialogTag));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getKind(), GiftDialog::kKindUnlock);
    // Raising the dialog takes no notes by itself.
    EXPECT_EQ(user()->getTilesCollected(), 100);
    dialog->Exit();
    // Gives the dialog time to close before the list is used again.
    frames(30);

    // The bought song's mark and the grey tags of the songs still for sale, as drawn.
    bringIntoView(20);
    frames(1);
    EXPECT_TRUE(engine::SceneRenderer::getInstance()->saveScreenshot(std::string(MARIVEL_TEST_OUTPUT_DIR) +
                                                                     "/songs_bought.png"));

    // A bought song touched twice: left out, then in play again; a classic song likewise.
    touch(24);
    EXPECT_EQ(Sound::getBuildInSongType(24), Sound::kSongLeftOut);
    EXPECT_FALSE(check(24)->isVisible());
    touch(24);
    EXPECT_EQ(Sound::getBuildInSongType(24), Sound::kSongGiven);
    // The classics end the list, so the last index is a classic however many songs were added.
    const int classic = static_cast<int>(Sound::songNames.size()) - 1;
    touch(classic);
    // A classic left out of play has state 0, while a bought song left out has kSongLeftOut. Code
    // that tests for one of them misses the other.
    EXPECT_EQ(Sound::getBuildInSongType(classic), 0);
    touch(classic);
    EXPECT_EQ(Sound::getBuildInSongType(classic), Sound::kSongPlayable);
}

TEST_F(SongsPage, ARewardedVideoEarnsNotesThroughTheHostAndWithoutOneTheBarOnlyReports) {
    launch();
    // Set before the page opens, because the bar must be grey from the start.
    videoReady(false);
    SongsPicker* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getVideoLabel()->getColor(), SongsPicker::kGrey) << "no video: greyed at once";
    EXPECT_EQ(p->getVideoPriceTag()->getOpacity(), 50);
    p->playVideo(p->getVideoBar());
    EXPECT_EQ(doActions().back(), NativeActionCode::kNoVideoAvailable);

    videoReady(true);
    // Drops the earlier calls, so that a play request found below must come from this press.
    host().clearCalls();
    p->playVideo(p->getVideoBar());
    const std::vector<int> actions = doActions();
    EXPECT_NE(std::find(actions.begin(), actions.end(), NativeActionCode::kPlayVideo), actions.end());
    EXPECT_EQ(p->getVideoLabel()->getColor(), SongsPicker::kGrey) << "greyed while the video plays";
    // The host pays for the video through its native; the song becomes affordable.
    bringIntoView(24);
    ASSERT_NE(cell(24), nullptr);
    // With no notes yet the tag is grey. The 500 paid below equal the price exactly, which is
    // enough to turn it green.
    ASSERT_EQ(priceTag(24)->getColor(), engine::Color3B(146, 146, 146));
    HostNatives::addTiles(500);
    frames(31);
    EXPECT_EQ(user()->getTilesCollected(), 500);
    EXPECT_EQ(priceTag(24)->getColor(), engine::Color3B(81, 164, 1));
    // The bar is read again only after this wait, with the host still answering that a video is
    // ready.
    seconds(3.1f);
    EXPECT_EQ(p->getVideoLabel()->getColor(), engine::Color3B(0, 0, 0)) << "a next video is ready";
    EXPECT_EQ(p->getVideoPriceTag()->getOpacity(), 255);
    touch(24);
    EXPECT_EQ(Sound::getBuildInSongType(24), Sound::kSongGiven);
}

TEST_F(SongsPage, TheOrderButtonSwitchesBetweenShuffleAndInOrder) {
    SongsPicker* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(Sound::getSongSeqenceType(), 0);
    // Setting 0 plays in order and 1 shuffles. Two presses must lead back to the start value.
    p->rand(p->getOrderButton());
    EXPECT_EQ(Sound::getSongSeqenceType(), 1);
    p->rand(p->getOrderButton());
    EXPECT_EQ(Sound::getSongSeqenceType(), 0);
}

TEST_F(SongsPage, AfterAPurchaseTheNextRoundPlaysTheBoughtSongFirst) {
    // The null backend stands in for real output, and the recorder read below shows what would
    // have been heard.
    engine::SoundEngine::init(engine::SoundBackend::Null);
    launch();
    setNotes(600);
    ASSERT_NE(open(), nullptr);
    touch(24);
    ASSERT_EQ(Sound::getBuildInSongType(24), Sound::kSongGiven);
    backKey();
    seconds(StackPage::kSlideDuration + 0.1f);
    ASSERT_EQ(picker(), nullptr);
    // Releases what the closed page left to the autorelease pool before the order is read.
    engine::PoolManager::drain();
    EXPECT_EQ(Sound::playOrder[0], 24) << "the bought song first in a fresh order";
    // Each place of the new order must hold a song that may be played, so none still for sale or
    // left out slips in.
    for (int k = 0; k < Sound::playOrderCount; ++k) {
        const int state = Sound::getBuildInSongType(Sound::playOrder[k]);
        EXPECT_TRUE(state == Sound::kSongPlayable || state == Sound::kSongGiven) << "song " << Sound::playOrder[k];
    }

    seconds(2.f);
    tap(inside(home()->getItem(0)));
    ASSERT_NE(board(), nullptr);
    frames(2);
    // Forgets sounds made before the first hit, which would otherwise shift the comparison.
    engine::SoundEngine::getInstance()->getRecorder().clear();
    const std::string melody = Sound::notation2[24];
    std::vector<std::string> heard;
    for (int hit = 0; hit < 4; ++hit) {
        // Fetched anew for each hit, since a hit changes which tile is next to be touched.
        engine::Sprite* black = board()->getTouchableTile(0);
        ASSERT_NE(black, nullptr);
        // The tile's position is relative to its parent, while a tap needs world coordinates.
        tap(black->getParent()->convertToWorldSpace(black->getPosition()));
        frames(2);
    }
    for (const auto& e : engine::SoundEngine::getInstance()->getRecorder().entries()) {
        if (e.path.rfind("sound", 0) == 0) heard.push_back(e.path);
    }
    std::vector<std::string> expected;
    // Expects one file per character, which holds because this melody does not open with a chord.
    // A bracket among its first four characters would need a different expectation.
    for (char c : melody.substr(0, 4)) expected.push_back(std::string("sound") + c + ".m4a");
    EXPECT_EQ(heard, expected) << "the first notes of \"" << Sound::songNames[24] << "\"";
    engine::SoundEngine::end();
}


