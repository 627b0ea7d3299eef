// The guides: the boost-start guide's one-time flag, report and the touches it lets through, its
// picture on the EGL surface; the rule overlay's tip table and the pass-through of its tile's
// touch, to a stand-in board and to a game board.
#include "ExtrasFixture.h"
#include "core/game/GameLayer.h"
#include "core/game/GameTileGuidLayer.h"
#include "core/game/GuidPopup.h"
#include "core/game/HowToPlay.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/text/LabelTTF.h"

using namespace extrastest;

namespace {

// Covers the boost-start guide, the rule overlay and the picture popup, which share a question:
// which touches they keep and which they hand on.
class Guides : public ExtrasFixture {
protected:
    int shows() const {
        int n = 0;
        for (const AnalyticsEvent& e : m_events->events) {
            // The key is looked for before at(), which throws when it is missing. Reports of the
            // same event with another click_type are not counted.
            if (e.name == "must_boost_start_show" && e.values.count("click_type") && e.values.at("click_type") == "show") ++n;
        }
        return n;
    }
};

// A board that counts the touches it is handed and claims none by itself.
class CountingBoard : public engine::Layer {
public:
    // Autoreleased, so the caller has to add the board to a parent before the pool is drained.
    static CountingBoard* create() {
        CountingBoard* board = new CountingBoard();
        board->init();
        board->autorelease();
        return board;
    }
    // The increment comes before the comparison, so the first touch already gives true and the
    // board claims it. It is reached through the view only where a test turns its touches on;
    // elsewhere it counts direct calls.
    bool onTouchBegan(engine::Touch*) override { return ++m_nBegan > 0; }
    void onTouchEnded(engine::Touch*) override { ++m_nEnded; }
    int m_nBegan = 0;
    int m_nEnded = 0;
};

}  // namespace

// Follows the flag through its life: true on the empty store, untouched by a hide without a show,
// and false after the first real hide.
TEST_F(Guides, TheBoostGuideShowsOnceLetsTouchesThroughToTheBoardAndIsNotShownAgainOnceHidden) {
    EXPECT_TRUE(GameTileGuidLayer::isFirstUse());
    CountingBoard* board = CountingBoard::create();
    board->setTouchMode(engine::TouchMode::OneByOne);
    board->setTouchEnabled(true);
    m_pScene->addChild(board);
    GameTileGuidLayer* guide = GameTileGuidLayer::create();
    ASSERT_NE(guide, nullptr);
    guide->hide();
    EXPECT_TRUE(GameTileGuidLayer::isFirstUse()) << "hiding a guide not shown changes nothing";
    guide->show(static_cast<engine::Node*>(board));
    // The second show must change nothing: the guide stays the single child and only one report of
    // its show is sent.
    guide->show(static_cast<engine::Node*>(board));
    EXPECT_EQ(board->getChildByTag(GameTileGuidLayer::kTag), guide);
    EXPECT_EQ(board->getChildrenCount(), 1u);
    EXPECT_EQ(shows(), 1);
    EXPECT_EQ(guide->getTouchPriority(), -125);
    frames(1);
    tap(engine::Point(320.f, 300.f));
    EXPECT_EQ(board->m_nBegan, 1) << "the board under the guide takes the touch";

    guide->doReport("click_short_boost_start");
    EXPECT_EQ(m_events->events.back().values.at("click_type"), "click_short_boost_start");
    guide->hide();
    EXPECT_EQ(board->getChildByTag(GameTileGuidLayer::kTag), nullptr);
    EXPECT_FALSE(GameTileGuidLayer::isFirstUse());
    // The same spot as before, now without the guide: the count goes from 1 to 2, so the board
    // takes touches in both states.
    tap(engine::Point(320.f, 300.f));
    EXPECT_EQ(board->m_nBegan, 2);
}

// Puts the guide over plain white, so that each sampled pixel tells directly how much black lies
// over it.
TEST_F(Guides, TheBoostGuideDimsTheScreenExceptItsWindow) {
    engine::SceneRenderer::getInstance()->install(sharedContext());
    engine::LayerColor* white = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    m_pScene->addChild(white);
    GameTileGuidLayer* guide = GameTileGuidLayer::create();
    guide->show(static_cast<engine::Node*>(white));
    frames(2);
    // The picture is saved for a person to look at. The test checks just that it could be written
    // and takes its verdict from the pixels below.
    const std::string shot = std::string(MARIVEL_TEST_OUTPUT_DIR) + "/boost_start_guide.png";
    EXPECT_TRUE(engine::SceneRenderer::getInstance()->saveScreenshot(shot));
    auto pixel = [](const engine::Point& p) {
        std::vector<uint8_t> rgba;
        const int x = static_cast<int>(p.x * kSurfaceW / kDesignW);
        const int y = static_cast<int>(p.y * kSurfaceW / kDesignW);
        // A failed read gives -1, which matches neither the 255 of the window nor the dimmed 55.
        if (!engine::Renderer::getInstance()->readPixels(x, y, 1, 1, rgba) || rgba.size() < 4) return -1;
        return static_cast<int>(rgba[0]);
    };
    const engine::Size visible = director()->getVisibleSize();
    // Lies 50 points to the right of and above the middle of the screen, not in the middle itself.
    const engine::Point inWindow(visible.width / 2.f + 50.f, visible.height / 2.f + 50.f);
    // White under black at 200 / 255.
    const int dimmed = 255 - 200 * 255 / 255;
    EXPECT_EQ(pixel(inWindow), 255) << "the window shows the board as it is";
    // The dimmed value is 255 - 200 = 55. The third point is at the height of the window's sample
    // but 20 points left of the middle, so the window's left edge has to run between the two.
    for (const engine::Point& p : {engine::Point(20.f, 20.f), engine::Point(320.f, 200.f),
                                   engine::Point(visible.width / 2.f - 20.f, visible.height / 2.f + 50.f)}) {
        EXPECT_NEAR(pixel(p), dimmed, 3) << p.x << "," << p.y;
    }
}

// Two pairs of numbers whose tips differ in the seconds, 8 and 10, show that the pair picks the
// text; the pairs in the table of bad ones must give an empty tip and a log line.
TEST_F(Guides, TheRuleOverlayShowsTheTipOfItsModeAndRefusesANumberOutsideTheTable) {
    engine::Sprite* tile = engine::Sprite::create("ic_star_active.png");
    ASSERT_NE(tile, nullptr);
    HowToPlay* relay = HowToPlay::create(tile, 4, 3);
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(relay->getTip()->getString(),
              tr("Tap the lowest black tiles and get 50 ones in 8\", then you will get more 8\" for another 50 "
                 "tiles..."));
    EXPECT_EQ(HowToPlay::create(tile, 13, 1)->getTip()->getString(),
              tr("Tap the lowest black tiles and get 50 ones in 10\", then you will get more 10\" for another 50 "
                 "tiles..."));
    EXPECT_EQ(relay->getTitle()->getString(), tr("Don't touch any white tile!"));
    // A quarter of the overlay's height. For a height of 1120 it is 280, which puts this title at
    // 2.5 x 280 + 10 = 710 and the lower tip at 1.5 x 280 - 10 = 410.
    const float q = relay->getContentSize().height / 4.f;
    EXPECT_FLOAT_EQ(relay->getTitle()->getPosition().y, 2.5f * q + 10.f);
    HowToPlay* low = HowToPlay::create(tile, 1, 2);
    EXPECT_FLOAT_EQ(low->getTip()->getPosition().y, 1.5f * q - 10.f);

    // The pairs multiply to 25, -3, 24 and 4294967296. The last is 2 to the power of 32, whose low
    // 32 bits are zero, so a product cut to 32 bits would pass for entry 0.
    const int bad[][2] = {{5, 5}, {-1, 3}, {1, 24}, {65536, 65536}};
    for (const auto& ab : bad) {
        SCOPED_TRACE(testing::Message() << ab[0] << " x " << ab[1]);
        // Opened anew for each pair, so the count of 1 belongs to that overlay alone.
        engine::ScopedLogCapture capture;
        HowToPlay* overlay = HowToPlay::create(tile, ab[0], ab[1]);
        // A bad pair costs the tip but not the overlay, which is still made.
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->getTip()->getString(), "");
        EXPECT_EQ(capture.count("no tip"), 1u);
    }
    // The text comes back as its English key, without translation; 23 is still inside the table,
    // one below the refused 24.
    EXPECT_EQ(HowToPlay::tipText(23), "Tap the lowest black tiles and do not miss one.");
}

// The board's own touches are not turned on here, so its counters can rise only when the overlay
// calls it.
TEST_F(Guides, OnlyATouchOnTheTileReachesTheBoardAndClosesTheOverlay) {
    // The tile sits three levels under the board, as in a board's rows.
    CountingBoard* board = CountingBoard::create();
    m_pScene->addChild(board);
    engine::Node* rows = engine::Node::create();
    engine::Node* row = engine::Node::create();
    board->addChild(rows);
    rows->addChild(row);
    engine::Sprite* tile = engine::Sprite::create("ic_star_active.png");
    tile->setScale(4.f);
    tile->setPosition(engine::Point(200.f, 300.f));
    row->addChild(tile);
    HowToPlay* overlay = HowToPlay::create(tile, 0, 0);
    m_pScene->addChild(overlay, 5);
    frames(1);

    tap(engine::Point(500.f, 800.f));
    EXPECT_EQ(overlay->getParent(), m_pScene) << "a touch elsewhere leaves the overlay";
    EXPECT_EQ(board->m_nBegan + board->m_nEnded, 0);

    tap(engine::Point(200.f, 300.f));
    // Both halves of the tap are handed on, once each, so the board sees a complete touch.
    EXPECT_EQ(board->m_nBegan, 1);
    EXPECT_EQ(board->m_nEnded, 1);
    frames(1);
    // The one child left is the board; the overlay is gone after a single frame.
    EXPECT_EQ(m_pScene->getChildrenCount(), 1u);

    HowToPlay* bare = HowToPlay::create(nullptr, 0, 0);
    m_pScene->addChild(bare, 5);
    frames(1);
    // The very point that was ignored while there was a tile now closes the overlay.
    tap(engine::Point(500.f, 800.f));
    EXPECT_EQ(m_pScene->getChildrenCount(), 1u) << "without a tile any touch closes it";
}

// Repeats the pass-through with the real board, where the tap has to start the round and score a
// hit, not just raise a counter.
TEST_F(Guides, TheRuleOverlayOverAGameBoardPassesTheTilesTapToTheBoard) {
    // Silences the board's touch sound. The BoardHooks::reset() in TearDown removes this
    // replacement again.
    BoardHooks::sounds().playTouchEffect = [](bool) {};
    m_pScene->setTag(0);
    GameLayer* board = GameLayer::create(0, 0);
    ASSERT_NE(board, nullptr);
    m_pScene->addChild(board, 0, 899);
    board->reload();
    frames(1);
    engine::Sprite* tile = board->getTouchableTile(0);
    ASSERT_NE(tile, nullptr);
    HowToPlay* overlay = HowToPlay::create(tile, 0, 0);
    m_pScene->addChild(overlay, 5);
    frames(1);
    // The tile's position is in its parent's space, so the parent converts it; converting through
    // the tile itself would apply its offset twice.
    tap(tile->getParent()->convertToWorldSpace(tile->getPosition()));
    EXPECT_EQ(board->getTilesHit(), 1) << "the tap under the overlay is the board's first hit";
    EXPECT_TRUE(board->isStarted());
    frames(1);
    for (engine::Node* child : m_pScene->getChildren()) {
        EXPECT_EQ(dynamic_cast<HowToPlay*>(child), nullptr) << "the overlay closed with the tap";
    }
}

TEST_F(Guides, ThePicturePopupCallsBackWithItsButtonAndCloses) {
    GuidPopup* popup = GuidPopup::create("bg_dialog.png");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GuidPopup::create("no_such_picture.png"), nullptr);
    // Records the sender's tag at each call, so the list also shows how often it was called. A
    // null sender is noted as -2.
    struct Target : engine::Ref {
        std::vector<int> tags;
        void called(engine::Node* sender) { tags.push_back(sender ? sender->getTag() : -2); }
    };
    Target* target = new Target();
    popup->setCallbackFunc(target, callfuncN_selector(Target::called));
    popup->addButton("close.png", "close.png", nullptr, 0, 0.f, 0.f);
    m_pScene->addChild(popup);
    // Read before the tap, because the popup may no longer exist once it has closed.
    const int popupTag = popup->getTag();
    frames(1);
    {
        engine::ScopedLogCapture capture;
        tap(engine::Point(5.f, 5.f));
        EXPECT_EQ(capture.count("popup on exit."), 1u);
    }
    // One call, and the tag it carries is the popup's own, although the tap landed in a corner of
    // the screen.
    EXPECT_EQ(target->tags, (std::vector<int>{popupTag}));
    EXPECT_EQ(actions(), (std::vector<int>{1}));
    // The popup was the only child, so an empty scene right after the tap means that it removed
    // itself at once.
    EXPECT_EQ(m_pScene->getChildrenCount(), 0u);
    target->release();
}
