// The splash card over the local services' splash section: its decision table and report 17,
// its count-down on the fixed clock, the built-in button, the click path, its buttons taking
// touches on its own modal layer, and a button picture that does not decode.
#include "OnlineFixture.h"
#include "core/app/AppConstants.h"
#include "core/online/FlashLayer.h"
#include "core/ui/SpriteButton.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Layer.h"
#include "engine/text/LabelTTF.h"

using namespace onlinetest;

namespace {

// The splash section's one card, its big picture (and button picture, when named) on the
// local services.
std::string splashSection(const std::string& extra, const std::string& button = "") {
    // Builds one named member without outer braces. The extra text goes in last, just before the
    // closing brace, so it must hold at least one field and no trailing comma. Without a button
    // name the button address is left empty, which leads to the built-in button.
    return "\"scene_id_1\":[{\"id\":11,\"pkg_name\":\"com.example.splash\",\"priority\":1,"
           "\"image_url\":\"{base}pictures/a.png\",\"button_url\":\"" +
           (button.empty() ? std::string() : "{base}pictures/" + button) +
           "\",\"jump_url\":\"https://example.com/splash\",\"jump_type\":2,\"reward_type\":1,\"reward_num\":0,"
           "\"show_times\":50,\"total_show_times\":50,\"start_time\":\"2016-1-1 0:0:0\","
           "\"end_time\":\"2099-12-31 23:59:59\",\"show_seconds\":3,\"button_bottom_distane\":200," +
           extra + "}]";
}

// Derives from Ref because the notification centre calls its observers through a Ref member
// function. It counts the times the card reports that it has left.
struct OutWatcher : engine::Ref {
    int outs = 0;
    void got(engine::Ref*) { ++outs; }
};

struct Probe : engine::Layer {
    using engine::Layer::init;
    int touches = 0;
    // Claims the touches that reach it, so a count of 0 proves that the card's layer above kept
    // them.
    bool onTouchBegan(engine::Touch*) override {
        ++touches;
        return true;
    }
};

}  // namespace

class SplashCard : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // The skip comes before the watcher is made. googletest still runs TearDown after it,
        // which is why m_watcher starts as null and is tested there.
        if (!m_bScreen) GTEST_SKIP() << "no EGL display can be created on this machine";
        // Five starts are past the new player stage, so tests that don't care about that rule are
        // not refused by it.
        startCount(5);
        m_watcher = new OutWatcher();
        engine::NotificationCenter::getInstance()->addObserver(m_watcher, callfuncO_selector(OutWatcher::got),
                                                               FlashLayer::kOutNotification, nullptr);
    }
    void TearDown() override {
        if (m_watcher) {
            // Taken off the centre before the reference is dropped, so no later notification can
            // reach a freed object.
            engine::NotificationCenter::getInstance()->removeAllObservers(m_watcher);
            m_watcher->release();
        }
        OnlineFixture::TearDown();
    }
    // Registering the method again replaces the previous answer, so a test can change the number
    // as it goes. The number is copied into the answer.
    void startCount(int n) {
        host().registerMethod(kHostClass, "getGameStartCount", "()I",
                              [n](const std::vector<engine::HostValue>&) { return engine::HostValue(n); });
    }
    // Null is a valid outcome here: create() returns it when the card decides against showing, and
    // the caller judges which one was due.
    FlashLayer* show() {
        FlashLayer* card = FlashLayer::create();
        if (card) m_pScene->addChild(card, 5);
        return card;
    }
    std::vector<std::string> reasons() const { return reportsOn(17); }
    // Builds the tail expected in report 17: action 1 with code 0 for a card that shows, action 2
    // with the reason's code for a refusal.
    static std::string reason(int action, int code) {
        return "&pkgname=com.example.splash&action=" + std::to_string(action) + "&err_code=" + std::to_string(code);
    }

    OutWatcher* m_watcher = nullptr;
};

TEST_F(SplashCard, DecidesByNewPlayerAvoidanceAndTheIntervalAndReportsEveryDecision) {
    // On the first start, 0 avoid hours refuse the card and 1 hour lets it show. By the fifth
    // start 0 hours no longer matter.
    const struct {
        int starts;
        int avoidHours;
        bool shown;
        int code;
    } kCases[] = {{1, 0, false, FlashLayer::kNewPlayerAvoided}, {1, 1, true, 0}, {5, 0, true, 0}};
    for (const auto& c : kCases) {
        startCount(c.starts);
        fetch(splashSection("\"interval_hours\":0,\"new_user_avoid_hours\":" + std::to_string(c.avoidHours)));
        // Cleared after the fetch, so that the list holds just what the decision below reports.
        m_reports.clear();
        FlashLayer* card = show();
        EXPECT_EQ(card != nullptr, c.shown) << c.starts << " starts, " << c.avoidHours << " h";
        EXPECT_EQ(reasons(), std::vector<std::string>{c.shown ? reason(1, 0) : reason(2, c.code)});
        // The card leaves before the next case, which would otherwise put a second one over it.
        if (card) card->removeSelf();
    }

    // A day between shows: refused an hour later, shown again once it has passed.
    fetch(splashSection("\"interval_hours\":24,\"new_user_avoid_hours\":1"));
    // The shows above stored "now" as the next time; a first show under this card's rule.
    store()->setIntegerForKey(FlashLayer::kNextShowKey, 0);
    ASSERT_NE(show(), nullptr);
    // The next allowed time is stored in whole seconds when the card shows: now plus 24 * 3600 =
    // 86400.
    EXPECT_EQ(store()->getIntegerForKey(FlashLayer::kNextShowKey, 0), static_cast<int>(kNow / 1000) + 24 * 3600);
    // One hour of the 24 has passed, so the card must be refused as too soon.
    engine::Clock::advanceMillis(3600 * 1000LL);
    m_reports.clear();
    EXPECT_EQ(show(), nullptr);
    EXPECT_EQ(reasons(), std::vector<std::string>{reason(2, FlashLayer::kTooSoon)});
    // Once the stored time has passed (as it is a day later), it shows again.
    store()->setIntegerForKey(FlashLayer::kNextShowKey, static_cast<int>(engine::Clock::nowSeconds()) - 1);
    m_reports.clear();
    EXPECT_NE(show(), nullptr);
    EXPECT_EQ(reasons(), std::vector<std::string>{reason(1, 0)});
}

// With another section but not the card's own, the decision ends early: code 1 on the first start
// and 2 on a later one. Part of the report is compared, since there is no card whose package could
// be named.
TEST_F(SplashCard, WithoutTheSectionNothingShowsAndTheReasonNamesANewPlayer) {
    fetch("\"scene_id_2\":[]");
    for (int starts : {1, 5}) {
        startCount(starts);
        m_reports.clear();
        EXPECT_EQ(FlashLayer::create(), nullptr);
        ASSERT_EQ(reasons().size(), 1u);
        EXPECT_NE(reasons()[0].find(starts == 1 ? "action=2&err_code=1" : "action=2&err_code=2"), std::string::npos);
    }
}

// The card asks for 3 seconds. Its label is read before the first frame and after each 60, giving
// 3, 2, 1 and 0. At 0, after 180 frames, it is still up; it leaves one second later, by frame 241.
TEST_F(SplashCard, CountsDownOnTheClockAndLeavesAfterItsSecondsPlusOne) {
    fetch(splashSection("\"interval_hours\":0,\"new_user_avoid_hours\":1"));
    FlashLayer* card = show();
    ASSERT_NE(card, nullptr);
    // The button's children are read after the card has left the scene, so it must be kept alive
    // until then.
    engine::RefPtr<FlashLayer> keep(card);
    std::vector<std::string> seen{card->getSkipLabel()->getString()};
    for (int second = 1; second <= 3; ++second) {
        frames(60);
        seen.push_back(card->getSkipLabel()->getString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Skip 3s", "Skip 2s", "Skip 1s", "Skip 0s"}));
    EXPECT_EQ(card->getParent(), m_pScene);
    // No notification yet: it belongs to the leaving and not to the label reaching 0.
    EXPECT_EQ(m_watcher->outs, 0);
    frames(61);
    EXPECT_EQ(card->getParent(), nullptr);
    EXPECT_EQ(m_watcher->outs, 1);

    // The built-in button carries "TRY" when the card has no button picture.
    bool tryLabel = false;
    for (engine::Node* child : card->getMainButton()->getChildren()) {
        auto* label = dynamic_cast<engine::LabelTTF*>(child);
        tryLabel = tryLabel || (label && label->getString() == "TRY");
    }
    EXPECT_TRUE(tryLabel);
}

TEST_F(SplashCard, AClickReportsRecordsLeavesAndOpensTheLinkWhileTheLayerSwallowsTheRest) {
    fetch(splashSection("\"interval_hours\":0,\"new_user_avoid_hours\":1"));
    auto* probe = new Probe();
    probe->init();
    probe->setTouchMode(engine::TouchMode::OneByOne);
    probe->setTouchEnabled(true);
    m_pScene->addChild(probe);
    probe->release();
    FlashLayer* card = show();
    ASSERT_NE(card, nullptr);
    engine::RefPtr<FlashLayer> keep(card);
    frames(2);
    tap(engine::Point(kDesignW / 2.f, kDesignH / 2.f));    // the picture, no button
    frames(1);
    // The tap met no button, yet the probe below saw nothing: the card's layer takes the whole
    // screen.
    EXPECT_EQ(probe->touches, 0);
    EXPECT_EQ(card->getParent(), m_pScene);

    // Leaves report 14 with the click alone, without the show reported earlier.
    m_reports.clear();
    // The pulse is at its full size at its start and every 1.6 s.
    frames(static_cast<int>(2 * FlashLayer::kPulseTime * 60.f) - 2);
    // A pulse of 1.6 s is 96 frames. The 94 just run, on top of the few before them, bring the
    // button back to about its full size, so its position is sure to lie within it.
    tap(card->getMainButton()->getPosition());
    frames(1);
    EXPECT_EQ(reportsOn(14), std::vector<std::string>{"&source=4&style=1&action=2&card_id=11&pkgname=com.example.splash"});
    EXPECT_EQ(card->getParent(), nullptr);
    EXPECT_EQ(m_watcher->outs, 1);
    // The click is also stored, as a text that holds the card's id.
    EXPECT_NE(store()->getStringForKey(kCardClickPrefix, "").find("\"id\":11"), std::string::npos);
    const auto opened = host().callsOf(kHostClass, "openUrl");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].args.at(0).asText(), "https://example.com/splash");
}

// The picture is made unreadable before the fetch, so the card's data arrive whole and the refusal
// comes from the button picture alone.
TEST_F(SplashCard, AButtonPictureThatDoesNotDecodeShowsNothingAndCountsNoShow) {
    m_server->script().setCorruptPicture("b.png", true);
    fetch(splashSection("\"interval_hours\":0,\"new_user_avoid_hours\":1", "b.png"));
    m_reports.clear();
    EXPECT_EQ(FlashLayer::create(), nullptr);
    EXPECT_EQ(reasons(), std::vector<std::string>{reason(2, FlashLayer::kPictureMissing)});
    EXPECT_TRUE(reportsOn(14).empty()) << "no show reported";
    // The next show time stays unset, so a refused card does not use up its interval.
    EXPECT_EQ(store()->getIntegerForKey(FlashLayer::kNextShowKey, 0), 0);
}
