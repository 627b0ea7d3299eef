// One round from the launch: home screen, a tap on the Classic tile, the sub-mode bar, a round
// on the board, the way back home, and the back key on the home screen.
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "core/front/SongsPicker.h"
#include "core/app/NotificationNames.h"
#include "core/game/GameOver.h"
#include "core/ui/PopupLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/TableViewCell.h"

using namespace hometest;

class HomeRound : public HomeFixture {
protected:
    // A tile's position is relative to the tiles node, so it is converted at the moment of the
    // tap, wherever that node then stands.
    static engine::Point tileCentreOf(GameLayer* b, engine::Sprite* tile) {
        return b->getTilesNode()->convertToWorldSpace(tile->getPosition());
    }

    // Returns false when no tile can be hit, so that callers can assert on it instead of tapping
    // nowhere.
    static bool hitNext(GameLayer* b) {
        engine::Sprite* tile = b->getTouchableTile(0);
        if (!tile) return false;
        tap(tileCentreOf(b, tile));
        return true;
    }

    // Picks a white tile at exactly the height of the next tile to hit, so tapping it is a mistake
    // in the current row. Null when there is no tile to hit or no white one beside it.
    static engine::Sprite* whiteTileInHitRow(GameLayer* b) {
        engine::Sprite* black = b->getTouchableTile(0);
        for (engine::Sprite* t : b->getActiveTiles()) {
            if (t->getTag() == kTileWhite && black && t->getPositionY() == black->getPositionY()) return t;
        }
        return nullptr;
    }
};

TEST_F(HomeRound, ClassicFromTheTileThroughTheBarAndARoundBackToASingleHomeScreen) {
    ASSERT_NE(launch(), nullptr);
    ASSERT_NE(home(), nullptr) << "the launch runs the home scene";
    EXPECT_EQ(scene()->getChildrenCount(), 2u) << "the start-up logo covers the home screen";
    ASSERT_NE(scene()->getChildByTag(HomeLayer::kStartupTag), nullptr);
    // Drops what the launch itself reported, so the exact list below covers the wait alone.
    host().clearCalls();
    seconds(1.6f);
    EXPECT_EQ(doActions(), (std::vector<int>{NativeActionCode::kStartUpBegun, NativeActionCode::kShowFloatBall,
                                             NativeActionCode::kStartupNodeRemoved}))
        << "0.2 s in the warm-up starts; 1.5 s after the first entry the float ball, and the logo goes";
    EXPECT_EQ(scene()->getChildByTag(HomeLayer::kStartupTag), nullptr);
    EXPECT_EQ(scene()->getChildrenCount(), 1u);
    ASSERT_NE(home()->getLabel(2)->getChildByTag(HomeLayer::kRedDotTag), nullptr) << "a fresh install marks the level list";

    tap(inside(home()->getItem(0)));
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->getMode(), kGameModeClassic);
    EXPECT_EQ(board()->getSubMode(), 0);
    EXPECT_EQ(scene()->getTag(), kGameModeClassic);
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(bar()->getMode(), kGameModeClassic);
    EXPECT_EQ(bar()->getItems().size(), 6u);
    seconds(1.6f);
    EXPECT_EQ(home(), nullptr) << "the home screen slides out and removes itself";

    // "50" on the bar replaces the board and is remembered.
    GameLayer* first = board();
    // Cell 1 stands for sub-mode 1; the board, the bar and the stored value must all agree on it.
    engine::TableViewCell* fifty = bar()->getTable()->cellAtIndex(1);
    ASSERT_NE(fifty, nullptr);
    tap(inside(fifty, 0.5f, 0.5f));
    frames(2);
    ASSERT_NE(board(), nullptr);
    EXPECT_NE(board(), first);
    EXPECT_EQ(board()->getSubMode(), 1);
    EXPECT_EQ(bar()->getSelected(), 1);
    // The default of -1 tells a missing value from a stored sub-mode 0.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("lastplay_0", -1), 1);

    // The first hit removes the bar; a white tile ends the round and the result comes.
    ASSERT_TRUE(hitNext(board()));
    // Ten frames between hits let the board move on before the next tile is looked up.
    frames(10);
    EXPECT_EQ(bar(), nullptr);
    // Five more hits make six correct ones, so the round ends by the white tile and not at its
    // first touch.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(hitNext(board()));
        frames(10);
    }
    engine::Sprite* white = whiteTileInHitRow(board());
    ASSERT_NE(white, nullptr);
    tap(tileCentreOf(board(), white));
    seconds(3.f);
    ASSERT_EQ(m_results.size(), 1u);
    EXPECT_EQ(m_results[0].mode, kGameModeClassic);
    EXPECT_EQ(childrenTagged(kTagGameOver), 1u);

    // The back key leaves the board for a new home screen, which clears the round away.
    backKey();
    ASSERT_NE(home(), nullptr);
    seconds(2.f);
    EXPECT_EQ(scene()->getChildrenCount(), 1u) << "only the home screen is left";
    EXPECT_NE(home(), nullptr);
    EXPECT_EQ(board(), nullptr);
    EXPECT_EQ(childrenTagged(kTagGameOver), 0u);

    // A tap on Classic now starts the remembered sub-mode.
    tap(inside(home()->getItem(0)));
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->getSubMode(), 1);
    EXPECT_EQ(bar()->getSelected(), 1);

    // Closing the instance forces the next read to come from the store, not from values still in
    // memory.
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("lastplay_0", -1), 1)
        << "the choice outlives the store's closing";
}

TEST_F(HomeRound, BackKeyOpensTheQuitDialogAndASecondOneClosesIt) {
    ASSERT_NE(launch(), nullptr);
    seconds(2.f);
    backKey();
    PopupLayer* box = PopupLayer::getPopupLayer(Helper::kQuitPopupTag);
    ASSERT_NE(box, nullptr);
    // Gives the box half a second to open before the second key, and the same wait below lets it
    // close.
    seconds(0.5f);
    backKey();
    seconds(0.5f);
    EXPECT_EQ(PopupLayer::getPopupLayer(Helper::kQuitPopupTag), nullptr);
    EXPECT_NE(home(), nullptr);
}

TEST_F(HomeRound, BackKeyClosesAnOverlayOrRevealsTheWelcomeScreenFirst) {
    ASSERT_NE(launch(), nullptr);
    seconds(2.f);
    // A bare node is enough, since the overlay is recognised by its tag.
    scene()->addChild(engine::Node::create(), 20, HomeLayer::kOverlayTag);
    backKey();
    EXPECT_EQ(childrenTagged(HomeLayer::kOverlayTag), 0u);
    EXPECT_EQ(PopupLayer::getPopupLayer(Helper::kQuitPopupTag), nullptr) << "the overlay went, no quit dialog";

    int revealed = 0;
    // This hook just counts and does not touch the node, so the visibility checked below is set by
    // the code that handles the back key.
    FrontHooks::hooks().revealWelcome = [&revealed](engine::Node*) { ++revealed; };
    engine::Node* welcome = engine::Node::create();
    welcome->setVisible(false);
    scene()->addChild(welcome, 5, HomeLayer::kWelcomeTag);
    backKey();
    frames(1);
    EXPECT_EQ(revealed, 1);
    EXPECT_TRUE(welcome->isVisible());
    EXPECT_EQ(home(), nullptr) << "the home screen gives way to the welcome screen";
}

TEST_F(HomeRound, AModeWithoutABoardKeepsTheHomeScreenUsable) {
    ASSERT_NE(launch(), nullptr);
    seconds(2.f);
    HomeLayer* h = home();
    constexpr int kNoSuchMode = 42;
    EXPECT_FALSE(h->game(kNoSuchMode, 0));
    frames(2);
    // The same layer as before, not a replacement: a refused mode must leave the screen where it
    // was.
    EXPECT_EQ(home(), h);
    EXPECT_EQ(board(), nullptr);
    EXPECT_EQ(bar(), nullptr);
    EXPECT_TRUE(h->getItem(0)->isEnabled()) << "the menu is back on";
    // The scene's tag names the mode being played, so a mode that did not start must not be left
    // there.
    EXPECT_NE(scene()->getTag(), kNoSuchMode);
}

TEST_F(HomeRound, HostNativesReachTheHomeScreen) {
    ASSERT_NE(launch(), nullptr);
    seconds(2.f);
    host().clearCalls();
    HostNatives::goHomeLayer();
    // The logo went during the two seconds above, so this second run reports its node as missing,
    // not removed.
    EXPECT_EQ(doActions(), (std::vector<int>{NativeActionCode::kShowFloatBall, NativeActionCode::kStartupNodeMissing}))
        << "the start-up sequence again";
    EXPECT_TRUE(HostNatives::isMainShow());

    // Searches by type because the tag is what differs between the two ways of opening the page,
    // and the tests below compare it.
    auto picker = [] {
        SongsPicker* found = nullptr;
        for (engine::Node* child : scene()->getChildren()) {
            if (auto* p = dynamic_cast<SongsPicker*>(child)) found = p;
        }
        return found;
    };
    tap(inside(home()->getItem(0)));
    ASSERT_NE(board(), nullptr);
    HostNatives::gotoSongManager();
    frames(2);
    ASSERT_NE(picker(), nullptr) << "the songs page opens over the new home screen";
    EXPECT_NE(picker()->getTag(), SongsPicker::kFromHomeTag) << "opened by the host, not the home tile";
    EXPECT_EQ(board(), nullptr) << "the board goes in the same step";
    EXPECT_EQ(scene()->getChildrenCount(), 2u) << "the home screen and the page";
    seconds(0.5f);
    // Closes the page, so the one found after the next host call is a new one.
    backKey();
    seconds(0.5f);
    ASSERT_EQ(picker(), nullptr);

    // The host's "call a game" with 1 opens the songs page as the home tile does.
    HostNatives::callGame(1);
    frames(1);
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(picker()->getTag(), SongsPicker::kFromHomeTag);
}

TEST_F(HomeRound, TheResultScreenGoesHomeAndGetsItsSubModeBarHere) {
    ASSERT_NE(launch(), nullptr);
    seconds(2.f);
    tap(inside(home()->getItem(0)));
    ASSERT_NE(board(), nullptr);
    seconds(2.f);
    // Checks that the launch filled this hook in; an empty one could not be called on the next
    // line.
    ASSERT_TRUE(GameOver::hooks().createSubModeList);
    // For a mode without sub-modes the hook still returns a real bar, only with no items, so the
    // caller gets a node and not null.
    engine::Node* list = GameOver::hooks().createSubModeList(kGameModeSpeedPvp, 0);
    auto* empty = dynamic_cast<GameModeSelectLayer*>(list);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getItems().empty()) << "a battle has no sub-modes to list";
    // Stands in for the result screen, so that going home has both a board and a result to clear
    // away.
    scene()->addChild(engine::Node::create(), 2, kTagGameOver);

    ASSERT_TRUE(GameOver::hooks().goHome);
    GameOver::hooks().goHome(scene());
    ASSERT_NE(home(), nullptr);
    seconds(2.f);
    EXPECT_EQ(board(), nullptr);
    EXPECT_EQ(bar(), nullptr);
    EXPECT_EQ(childrenTagged(kTagGameOver), 0u);
    EXPECT_EQ(scene()->getChildrenCount(), 1u);
    // The new home screen must also take taps, not just be the last layer left.
    EXPECT_TRUE(home()->getItem(0)->isEnabled());
}
