// The result screen's offers and sharing on real screens: the offer bar's video and card runs
// over successive results, the host's video offer, the share text by kind of round, the shot.
#include "OnlineFixture.h"
#include "support/ResultRound.h"

#include <map>

#include "core/front/HomeGiftNode.h"
#include "core/app/NotificationNames.h"
#include "core/game/BoardTables.h"
#include "core/game/GameOverDef.h"
#include "core/online/ResultItemNode.h"
#include "core/ui/SpriteButton.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"
#include "engine/text/LabelTTF.h"

namespace onlinetest {
namespace {

// Shows real result screens in a scene, taps them through the view's touch handlers and reads back
// what reached the host, the store and the reports. A test first prepares the offers, through
// fetched sections, the video offer text or m_active, then builds a round with roundOf(), sets its
// flags and passes it to showResult(). That order matters, because the screen picks its offers and
// texts while it is created and shown. Effects of a tap are read after a few frames have run.
class ResultOffersTest : public OnlineFixture {
protected:
    // The base part runs first, since it provides the host and decides whether there is a screen.
    // Skipping here also keeps the test body from running, so the tests can use the view without
    // checking for it.
    void SetUp() override {
        OnlineFixture::SetUp();
        if (!m_bScreen) GTEST_SKIP() << "no EGL display can be created on this machine";
        // Looks the key up in m_active at every call, so a test can change a text between two
        // screens. A key that is not there answers with an empty string, the same as a key set to
        // "".
        host().registerMethod(kHostClass, "getActiveString", "(ILjava/lang/String;)Ljava/lang/String;",
                              [this](const std::vector<engine::HostValue>& args) {
            auto it = m_active.find(args[1].asText());
            return engine::HostValue(it == m_active.end() ? std::string() : it->second);
        });
    }
    static GameOverDef roundOf(int mode, int sub, int score) { return resultRound(mode, sub, score); }
    // A result screen shown in the scene, its entrance run to the end.
    GameOver* showResult(const GameOverDef& def) {
        // Takes the previous screen away, so that one result screen at a time carries the tag.
        // Pointers to the old screen or its bar must not be used after this call.
        m_pScene->removeChildByTag(kTagGameOver);
        GameOver* screen = GameOver::create(&def);
        if (!screen) return nullptr;
        m_pScene->addChild(screen, GameOver::kZOrder, kTagGameOver);
        screen->show(0.f);
        frames(45);
        return screen;
    }
    // Taps the middle of a node. The centre is turned into world coordinates, then scaled from
    // design to frame size, with the width's ratio for both axes. World y grows upwards and touch
    // y downwards, hence the subtraction: a point at p.y == kDesignH becomes touch y 0. Begin and
    // end share one id and one position, so the view sees a tap and not a drag.
    static void tapNode(const engine::Node* node) {
        const engine::Size s = node->getContentSize();
        const engine::Point p = node->convertToWorldSpace(engine::Point(s.width / 2.f, s.height / 2.f));
        view()->handleTouchesBegin({1}, {p.x * kFrameW / kDesignW}, {(kDesignH - p.y) * kFrameW / kDesignW});
        view()->handleTouchesEnd({1}, {p.x * kFrameW / kDesignW}, {(kDesignH - p.y) * kFrameW / kDesignW});
    }
    static engine::GLView* view() { return director()->getOpenGLView(); }
    static std::string tr(const std::string& key) {
        return Sharer::shareApp()->shareLocalizedString()->localizedStringForKey(key);
    }
    // Gives null both when there is no bar and when the tagged child is of another type, as
    // dynamic_cast passes a null on. The screen itself must not be null.
    static ResultItemNode* barOf(GameOver* screen) {
        return dynamic_cast<ResultItemNode*>(screen->getChildByTag(GameOver::kCardBarTag));
    }
    // Filters the host's doAction3 calls by their first argument and returns the second one of
    // each match, in call order.
    std::vector<std::string> textActions(int code) const {
        std::vector<std::string> out;
        for (const auto& call : host().callsOf(kHostClass, "doAction3")) {
            if (call.args[0].asInt() == code) out.push_back(call.args[1].asText());
        }
        return out;
    }
    // The host's texts by key, as getActiveString answers them.
    std::map<std::string, std::string> m_active;
};

TEST_F(ResultOffersTest, VideoAndCardTakeTurnsTwoByTwoAndTheVideoBarPlaysThroughTheHost) {
    fetch("\"scene_id_3\":[" + card(31, 1, "a.png") + "]");
    // Set before the first screen is built, since the type of bar is chosen for each screen as it
    // comes up.
    m_nVideoReady = 1;
    std::vector<int> shown;
    GameOver* screen = nullptr;
    for (int i = 0; i < 6; ++i) {
        screen = showResult(roundOf(kGameModeArcade, 1, 20 + i));
        ASSERT_NE(screen, nullptr);
        ResultItemNode* bar = barOf(screen);
        ASSERT_NE(bar, nullptr);
        shown.push_back(bar->getShownType());
    }
    // Type 3 is the video and 2 the card. Rounds 0 and 1 show the video, 2 and 3 the card, 4 and 5
    // the video again. The card was therefore shown twice, which gives the count of 2 under
    // card_show:31 and the two reports with action=1.
    EXPECT_EQ(shown, (std::vector<int>{3, 3, 2, 2, 3, 3}));
    EXPECT_EQ(store()->getIntegerForKey("card_show:31"), 2);
    // Each round builds a new screen, so the place within the two-by-two run has to be kept in the
    // store to carry over.
    EXPECT_EQ(store()->getIntegerForKey(GameOver::kShowCardKey), 1);
    EXPECT_EQ(store()->getIntegerForKey(GameOver::kFrequencyTimesKey), 2);
    EXPECT_EQ(reportsOn(ReportUtil::kChannelRecommendApp),
              (std::vector<std::string>{"&source=2&style=2&action=1&card_id=31&pkgname=com.example.app31",
                                        "&source=2&style=2&action=1&card_id=31&pkgname=com.example.app31"}));

    // The last one is a video bar: a tap plays the video through the host, and the bar goes.
    ResultItemNode* bar = barOf(screen);
    auto* button = dynamic_cast<SpriteButton*>(bar->getChildByTag(ResultItemNode::kContainerTag)
                                                   ->getChildByTag(ResultItemNode::kButtonTag));
    ASSERT_NE(button, nullptr);
    // Taken before the tap, so that only the play caused by it is counted.
    const int plays = doActionCount(NativeActionCode::kPlayVideo);
    tapNode(button);
    frames(2);
    EXPECT_EQ(doActionCount(NativeActionCode::kPlayVideo), plays + 1);
    EXPECT_EQ(barOf(screen), nullptr);
    const auto videos = reportsOn(ReportUtil::kChannelVideoAd);
    ASSERT_FALSE(videos.empty());
    EXPECT_EQ(videos.back(), "&area=7&action=2&ad_video=1");
}

TEST_F(ResultOffersTest, ACardBarClickRecordsItAndAnInstallClearsTheBar) {
    // The priority names the card's type alone, so the very first screen shows the card and no
    // video rounds have to pass before it.
    fetch("\"scene_id_3\":[" + card(31, 1, "a.png") + "],\"scene_id_5\":[{\"result_priority\":\"2\"}]");
    GameOver* screen = showResult(roundOf(kGameModeZen, 0, 30));
    ASSERT_NE(screen, nullptr);
    ResultItemNode* bar = barOf(screen);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->getShownType(), ResultItemNode::kTypeCard);
    tapNode(bar->getChildByTag(ResultItemNode::kContainerTag)->getChildByTag(ResultItemNode::kButtonTag));
    frames(2);
    EXPECT_EQ(textActions(NativeTextActionCode::kOpenJumpTarget), (std::vector<std::string>{"com.example.app31"}));
    // The click is remembered per card: the key ends with the card's id.
    EXPECT_TRUE(store()->getBoolForKey("card_bool_click:31"));

    // The app has to count as installed before addCardAward() runs, because that call is what
    // notices the install. The frames after it give the bar time to leave.
    m_installed.insert("com.example.app31");
    cards()->addCardAward();
    frames(10);
    EXPECT_EQ(barOf(screen), nullptr) << "the installed app's bar leaves the screen";
}

TEST_F(ResultOffersTest, TheHostsVideoOfferAlternatesItsTextsAndPlaysThroughTheHost) {
    // The offer is one JSON text from the host and must be set before the screen is shown.
    m_sVideoOffer = R"({"title":"Watch one","subtitle":"Get notes","icon_image_path":"video_icon.png"})";
    GameOver* screen = showResult(roundOf(kGameModeArcade, 1, 12));
    ASSERT_NE(screen, nullptr);
    engine::Node* offer = screen->getChildByTag(GameOver::kVideoOfferTag);
    ASSERT_NE(offer, nullptr);
    auto* label = dynamic_cast<engine::LabelTTF*>(offer->getChildByTag(GameOver::kVideoOfferLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Watch one");
    // The label changes to the subtitle within 180 frames and is back at the title after another
    // 180.
    frames(180);
    EXPECT_EQ(label->getString(), "Get notes");
    frames(180);
    EXPECT_EQ(label->getString(), "Watch one");
    tapNode(offer->getChildren().front());
    frames(2);
    // The host gets its own offer text back unchanged, not just the title or a part of it.
    EXPECT_EQ(textActions(NativeTextActionCode::kResultVideoPressed), (std::vector<std::string>{m_sVideoOffer}));
    EXPECT_EQ(screen->getChildByTag(GameOver::kVideoOfferTag), nullptr);

    // This text has neither a subtitle nor an icon path, and the new screen shows no offer at all.
    m_sVideoOffer = R"({"title":"No picture"})";
    screen = showResult(roundOf(kGameModeArcade, 1, 12));
    EXPECT_EQ(screen->getChildByTag(GameOver::kVideoOfferTag), nullptr);
}

TEST_F(ResultOffersTest, TheShareTextFollowsTheKindOfRound) {
    const std::string link = " -> https://marivel.invalid/play";
    // The three places take the heading, the score and the unit, in that order. For an arcade
    // round the heading is the subtitle followed by the mode's title.
    const std::string format = tr("%s! %s %s!! Awesome! Who can beat me in # Marivel #");
    GameOver* arcade = showResult(roundOf(kGameModeArcade, 1, 42));
    ASSERT_NE(arcade, nullptr);
    const std::string head = arcade->getSubTitleLabel()->getString() + " " + GameOver::modeTitle(kGameModeArcade);
    EXPECT_EQ(arcade->shareText(), GameOver::fillTexts(format, {head, "42", tr("pts")}) + link);

    GameOverDef dress = roundOf(kGameModeArcade, 1, 100);
    // This flag selects the dress test, whose share text depends on the score and carries no link.
    // The limit lies between 100 and 101: 100 still gives white and gold, 101 gives blue and
    // black.
    dress.skipPlayOn = true;
    EXPECT_EQ(showResult(dress)->shareText(), tr("I see white and gold, and you? Test now!"));
    dress.score = 101;
    EXPECT_EQ(showResult(dress)->shareText(), tr("I see blue and black, and you? Test now!"));

    // For this music round the host's name replaces the whole heading. Its own %s must not take up
    // the score, so the expected text has "42" in the second place of the format.
    m_active["result_page_text_lock_name"] = "Lock %s";
    EXPECT_EQ(showResult(roundOf(kGameModeMusic, 0, 42))->shareText(),
              GameOver::fillTexts(format, {"Lock %s", "42", tr("pts")}) + link)
        << "a host text with %s in it is pasted as it is";

    GameOverDef event = roundOf(kGameModeArcade, 1, 42);
    event.eventRound = true;
    m_active["result_page_share_text_fmt"] = "I got %score in %string, %score!";
    GameOver* round = showResult(event);
    EXPECT_EQ(round->shareText(), "I got 42 in " + round->getTitleLabel()->getString() + ", %score!");
    // An empty format gives an empty share text; the event round does not fall back to the usual
    // sentence.
    m_active["result_page_share_text_fmt"] = "";
    EXPECT_EQ(showResult(event)->shareText(), "");

    // The first value is pasted and the search goes on behind it, so its %s stays and "b" fills
    // the second place. The surplus "c" is dropped.
    EXPECT_EQ(GameOver::fillTexts("%s-%s", {"%s", "b", "c"}), "%s-b");
}

TEST_F(ResultOffersTest, ShareSavesTheResultOnceAsAJpegAndFlashesEveryTime) {
    GameOver* screen = showResult(roundOf(kGameModeArcade, 1, 42));
    ASSERT_NE(screen, nullptr);
    SpriteButton* share = screen->getMenuButton(GameOver::kOverMenuTag, 0);
    ASSERT_NE(share, nullptr);
    tapNode(share);
    frames(2);
    const std::string shot = m_store / GameOver::kShotName;
    engine::Image image;
    ASSERT_TRUE(image.initWithFile(shot));
    // Judges the format by the first bytes of the file, not by its name. The string returned by
    // read() lives until the call ends, so the pointer into it stays valid.
    EXPECT_EQ(engine::Image::detectFormat(reinterpret_cast<const uint8_t*>(TempFolder::read(shot).data()), 16),
              engine::Image::Format::Jpeg);
    EXPECT_GT(image.getWidth(), 0);
    const auto shares = host().callsOf(kHostClass, "socialShare");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].args[1].asText(), screen->shareText());
    EXPECT_EQ(shares[0].args[2].asText(), shot);
    int flashes = 0;
    // The flash is recognised by its z order: INT_MAX puts it above everything else in the scene.
    for (engine::Node* child : m_pScene->getChildren()) flashes += child->getZOrder() == INT_MAX;
    EXPECT_EQ(flashes, 1);
    frames(100);
    flashes = 0;
    for (engine::Node* child : m_pScene->getChildren()) flashes += child->getZOrder() == INT_MAX;
    EXPECT_EQ(flashes, 0) << "the flash fades out in 1.5 s and goes";

    // The first shot is deleted so that a second one would show up as a new file. The screen
    // remembers that it has taken its shot, and the call writes nothing.
    engine::FileUtils::getInstance()->removeFile(shot);
    screen->screenShoot();
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(shot)) << "once per screen";
    EXPECT_TRUE(screen->hasScreenShot());
}

TEST_F(ResultOffersTest, TheHomeGiftShowsTheHomeCardAndOpensIt) {
    fetch("\"scene_id_2\":[" + card(21, 1, "b.png") + "],\"scene_id_5\":[{\"cloud_main_animation\":0}]");
    HomeGiftNode* gift = HomeGiftNode::create();
    ASSERT_NE(gift, nullptr);
    m_pScene->addChild(gift);
    // Putting the gift on the scene already counts as showing the card, before any frame has run.
    EXPECT_EQ(store()->getIntegerForKey("card_show:21"), 1);
    EXPECT_EQ(gift->getChildByTag(HomeGiftNode::kInnerTag)->getNumberOfRunningActions(), 0u) << "no pulse when switched off";
    gift->setPosition(engine::Point(320.f, 500.f));
    frames(1);
    // Reaches the node to tap through first children, so this line depends on the order in which
    // the gift adds them.
    tapNode(gift->getChildByTag(HomeGiftNode::kInnerTag)->getChildren().front()->getChildren().front());
    frames(2);
    EXPECT_EQ(textActions(NativeTextActionCode::kOpenJumpTarget), (std::vector<std::string>{"com.example.app21"}));
    // The last report is the click, action=2. The home gift reports source=1, the result bar
    // source=2.
    EXPECT_EQ(reportsOn(ReportUtil::kChannelRecommendApp).back(), "&source=1&style=2&action=2&card_id=21&pkgname=com.example.app21");
}

TEST_F(ResultOffersTest, TheDressAndEventLayoutsTakeTheirTextsAndRotateTheirLists) {
    // The renderer must have the context before the screenshot further down can be saved.
    engine::SceneRenderer::getInstance()->install(sharedContext());
    GameOverDef dress = roundOf(kGameModeArcade, 1, 120);
    dress.skipPlayOn = true;
    GameOver* screen = showResult(dress);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getSubTitleLabel()->getString(), tr("20/20 vision B&B"));
    EXPECT_FALSE(screen->getChildByTag(GameOver::kProductLabelTag)->isVisible());
    EXPECT_EQ(screen->getChildByTag(GameOver::kCardBarTag), nullptr) << "the dress test keeps its own layout";
    frames(60);
    EXPECT_TRUE(engine::SceneRenderer::getInstance()->saveScreenshot(std::string(MARIVEL_TEST_OUTPUT_DIR) + "/result_dress.png"));

    GameOverDef event = roundOf(kGameModeArcade, 1, 42);
    event.eventRound = true;
    // The pieces between semicolons form the list and empty ones do not count: this text gives two
    // titles, and ";" alone gives none.
    m_active["result_page_title"] = "Spring Party;;Summer Party";
    m_active["result_page_text_color"] = "200,30,30";
    std::vector<std::string> titles;
    // Each pass builds a new screen, so the position in the list outlives the screen. The third
    // one starts over with the first title.
    for (int i = 0; i < 3; ++i) titles.push_back(showResult(event)->getTitleLabel()->getString());
    EXPECT_EQ(titles, (std::vector<std::string>{"Spring Party", "Summer Party", "Spring Party"}));
    EXPECT_EQ(showResult(event)->getScoreLabel()->getColor().r, 200);
    m_active["result_page_title"] = ";";
    GameOver* plain = showResult(event);
    EXPECT_EQ(plain->getTitleLabel()->getString(), GameOver::modeTitle(kGameModeArcade)) << "an empty list keeps the title";
}

}  // namespace
}  // namespace onlinetest
