// The sibling product's switches and promotion: the switch text read with its bounds, the
// download from the sibling server at most every 300 s on the fixed clock, the pictures by
// language, the icons' rules and the popup's touches.
#include "OnlineFixture.h"

#include "core/online/AdSetting.h"
#include "core/online/CloudConfig.h"
#include "core/online/NewAdLayer.h"
#include "engine/scene/Sprite.h"
#include "tools/services/SiblingSwitchModule.h"

namespace onlinetest {
namespace {

constexpr const char* kG2 = services::SiblingSwitchModule::kRoute;

class SiblingPromotionTest : public OnlineFixture {
protected:
    // The switch address and the thresholds are static and outlive a fixture object, so each test
    // starts by setting them anew.
    void SetUp() override {
        OnlineFixture::SetUp();
        AdSetting::resetConstants();
        CloudConfig::switchUrl() = m_server->baseUrl() + "g2";
        CloudConfig::installHooks();
        // Answers m_nAllowed to the one action that asks for permission and 0 to other actions.
        // The member is read at the time of the call, so a test can turn the permission off
        // halfway.
        host().registerMethod(kHostClass, "doAction", "(I)I", [this](const std::vector<engine::HostValue>& args) {
            return engine::HostValue(args[0].asInt() == NewAdLayer::kHostAllowsAction ? m_nAllowed : 0);
        });
        // Looks the package up in m_installed at each call, so inserting a name there acts as
        // installing the product.
        host().registerMethod(kHostClass, "checkInstalled", "(Ljava/lang/String;)Z",
                              [this](const std::vector<engine::HostValue>& args) {
                                  return engine::HostValue(m_installed.count(args[0].asText()) > 0);
                              });
        // Records the address and reports success, and no browser is involved.
        host().registerMethod(kHostClass, "openUrl", "(Ljava/lang/String;)Z",
                              [this](const std::vector<engine::HostValue>& args) {
                                  m_opened.push_back(args[0].asText());
                                  return engine::HostValue(true);
                              });
    }
    // The base goes down first, then the static address and thresholds are put back, so that
    // nothing set here reaches a later test.
    void TearDown() override {
        OnlineFixture::TearDown();
        CloudConfig::switchUrl().clear();
        AdSetting::resetConstants();
    }
    // The text is placed in the JSON as it stands, so it must hold no quotes or backslashes. A
    // failed assertion here ends this helper but not the test that called it.
    void serveSwitch(const std::string& text) {
        ASSERT_TRUE(m_server->setContent("{\"sibling_switch\":\"" + text + "\"}"));
    }
    // Writes the text where a download would leave it, which lets the parsing and the icons be
    // tested without the server.
    static void storeSwitch(const std::string& text) { store()->setStringForKey(CloudConfig::kSwitchKey, text); }
    static CloudConfig* config() { return CloudConfig::instance(); }
    // Sets the clock relative to kNow, not to the last call: at(300) after at(299) is one second
    // later.
    static void at(int64_t secondsAfterStart) { engine::Clock::setFixedMillis(kNow + secondsAfterStart * 1000); }
    // Looks the popup up by its tag on each call, so a null result tells that it has left the
    // scene, without touching a pointer that may be stale.
    NewAdLayer* popup() const { return dynamic_cast<NewAdLayer*>(m_pScene->getChildByTag(NewAdLayer::kTag)); }

    int m_nAllowed = 1;
    std::vector<std::string> m_opened;
};

// The numbers follow the bar: plays, seconds, then the result icon's switch. A number that cannot
// be used falls back to its own default, 3 plays or 30 seconds, without spoiling its neighbours:
// "v|abc,20,1" gives 3 plays but keeps the 20 seconds and the result icon.
TEST_F(SiblingPromotionTest, TheSwitchTextSetsTheThresholdsAndIconsWithinItsBounds) {
    struct Case {
        const char* text;
        int plays, seconds;
        bool home, result;
    } cases[] = {
        {"v|3,1,1", 3, 1, true, true},
        {"v|5,30", 5, 30, false, false},
        {"", 3, 30, false, false},
        {"only one piece", 3, 30, false, false},
        // Items 1 and 2 are the icons' switches, so the home icon is on only with one second.
        {"v|7,45,0,1", 7, 45, false, false},
        {"v|7,1,0", 7, 1, true, false},
        {"v|abc,20,1", 3, 20, false, true},
        {"v|-4,x9", 3, 30, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without the reset, a text that sets nothing would show the numbers of the case before it
        // instead of the defaults.
        AdSetting::resetConstants();
        storeSwitch(c.text);
        config()->getADSetting();
        EXPECT_EQ(AdSetting::constAdDefaultPlays, c.plays);
        EXPECT_EQ(AdSetting::constAdDefaultTime, c.seconds);
        EXPECT_EQ(config()->getShowAD(CloudConfig::kHomeIconIndex), c.home);
        EXPECT_EQ(config()->getShowAD(CloudConfig::kResultIconIndex), c.result);
    }
    // An index outside the list is off, never a read past it.
    storeSwitch("v|1,1,1");
    // Index 0 is off as well, although its item is 1: that place holds the number of plays and is
    // no icon's switch.
    for (int index : {-1, 0, 4, 100}) EXPECT_FALSE(config()->getShowAD(index)) << index;
    EXPECT_TRUE(config()->getShowAD(1));
}

// The route's request count tells whether a call went to the server: 1 after the first, still 1 at
// 299 s, 2 at 300 s, so the bound itself is late enough. The failed request at 700 s makes 3 and
// the last one 4.
TEST_F(SiblingPromotionTest, TheSwitchTextIsFetchedAtMostEveryFiveMinutesFromTheHomeScreensRefresh) {
    serveSwitch("v|4,45,1,0");
    FrontHooks::hooks().refreshSiblingSwitches();
    // The count, the stored text and the thresholds are read after the download has settled.
    // Before that they could still be the old ones.
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_server->script().requestCount(kG2), 1);
    EXPECT_EQ(store()->getStringForKey(CloudConfig::kSwitchKey), "v|4,45,1,0");
    EXPECT_EQ(AdSetting::constAdDefaultPlays, 4);
    EXPECT_EQ(AdSetting::constAdDefaultTime, 45);

    // The served text changes before the early call, so a fetch made too soon would show in the
    // values as well as in the count.
    serveSwitch("v|6,60,0,0");
    at(299);
    config()->getCloudConfig();
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_server->script().requestCount(kG2), 1);
    at(300);
    config()->getCloudConfig();
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_server->script().requestCount(kG2), 2);
    EXPECT_EQ(AdSetting::constAdDefaultPlays, 6);

    // A failed download keeps the last text; a request time ahead of the clock does not block.
    m_server->script().setFailure(kG2, 500);
    // 400 s after the last request, so the interval lets this one through and it is the served
    // failure that keeps the old text.
    at(700);
    config()->getCloudConfig();
    ASSERT_TRUE(settle());
    EXPECT_EQ(store()->getStringForKey(CloudConfig::kSwitchKey), "v|6,60,0,0");
    m_server->script().clearFaults();
    // Puts the last request 30 days ahead of the clock. Now minus that time is negative and so
    // below 300, and a plain comparison would hold downloads back for a month.
    store()->setIntegerForKey(CloudConfig::kRequestTimeKey, static_cast<int>(kNow / 1000 + 86400 * 30));
    config()->getCloudConfig();
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_server->script().requestCount(kG2), 4);
}

TEST_F(SiblingPromotionTest, PicturesAreNamedByLanguageAndTheIconsFollowTheHostAndTheirLimit) {
    LocalizedString* texts = Sharer::shareApp()->shareLocalizedString();
    struct Name {
        int language;
        // Language 4 gets the English pictures, like 0. The codes are parts of file names and must
        // match the pictures.
        const char* code;
    } names[] = {{0, "en"}, {1, "cn"}, {2, "tw"}, {3, "fr"}, {4, "en"}, {6, "es"}, {8, "ru"}, {9, "ko"}, {10, "jp"},
                 {12, "pt"}, {13, "ar"}};
    for (const Name& n : names) {
        texts->saveLanguageType(n.language);
        EXPECT_EQ(NewAdLayer::getNameByLan(0), std::string("qx2_ad_") + n.code + ".png") << n.language;
        EXPECT_EQ(NewAdLayer::getNameByLan(1), std::string("qx2_home_") + n.code + ".png");
        EXPECT_EQ(NewAdLayer::getNameByLan(2), std::string("qx2_result_") + n.code + ".png");
    }
    // 0, 1 and 2 are the kinds with pictures, and another kind gives an empty name.
    EXPECT_EQ(NewAdLayer::getNameByLan(3), "");
    // Back to the first language, as the icon names expected below end in "en".
    texts->saveLanguageType(0);
    EXPECT_FALSE(NewAdLayer::showQX2Ad());

    storeSwitch("v|3,1,1");
    EXPECT_EQ(NewAdLayer::homeShowIcon(), "qx2_home_en.png");
    // An empty name means that no icon is to be shown. With the switches still on, the host's
    // refusal alone takes both icons away.
    m_nAllowed = 0;
    EXPECT_EQ(NewAdLayer::homeShowIcon(), "");
    EXPECT_EQ(NewAdLayer::overShowIcon(), "");
    m_nAllowed = 1;
    // With permission back, the installed package is now the one reason for the empty name.
    m_installed.insert(NewAdLayer::settings().package);
    EXPECT_EQ(NewAdLayer::homeShowIcon(), "");
    m_installed.clear();

    // The result icon is given twice within a day counted from its first show, at 0 s and 3600 s.
    // At exactly 86400 s the limit still holds, and one second later a new count begins.
    EXPECT_EQ(NewAdLayer::overShowIcon(), "qx2_result_en.png");
    at(3600);
    EXPECT_EQ(NewAdLayer::overShowIcon(), "qx2_result_en.png");
    at(86400);
    EXPECT_EQ(NewAdLayer::overShowIcon(), "");
    at(86401);
    EXPECT_EQ(NewAdLayer::overShowIcon(), "qx2_result_en.png");
    // Three of the calls above gave a name. The ones that came back empty, for the host's refusal
    // and for the limit, logged no show.
    EXPECT_EQ(m_events->labelsOf("AD_result_show_android").size(), 3u);
}

TEST_F(SiblingPromotionTest, ThePopupTakesTouchesOnlyOnceInAndOpensTheStoreAfterADelay) {
    if (!m_bScreen) GTEST_SKIP() << "no EGL display can be created on this machine";
    // Nothing here adds the layer to the scene: create() does so itself, which is why popup()
    // finds it straight away.
    NewAdLayer* layer = NewAdLayer::create(NewAdLayer::kKindPopup);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(popup(), layer);
    EXPECT_EQ(layer->getZOrder(), NewAdLayer::kZOrder);
    EXPECT_EQ(layer->getOpacity(), NewAdLayer::kVeilAlpha);
    EXPECT_EQ(layer->getChildByTag(NewAdLayer::kContentTag), layer->getContent());
    // With true the popup slides in and refuses touches until isReady(). With false, further down,
    // the close button works without a frame in between.
    layer->show(true);
    EXPECT_EQ(m_events->labelsOf("AD_popup_show_android").size(), 1u);
    frames(2);
    tapNode(layer->getPicture());   // still sliding in
    frames(40);
    EXPECT_TRUE(m_opened.empty());
    ASSERT_TRUE(layer->isReady());
    // The close button sits 20 points inside the picture's top-right corner.
    const engine::Rect picture = layer->getPicture()->boundingBox();
    EXPECT_NEAR(layer->getCloseButton()->getPositionX(), picture.getMaxX() - 20.f, 0.5f);
    EXPECT_NEAR(layer->getCloseButton()->getPositionY(), picture.getMaxY() - 20.f, 0.5f);

    tapNode(layer->getPicture());
    // The popup stays for 10 frames after the tap with nothing opened, and 15 more see it gone and
    // the address handed over, so the delay ends between 10 and 25 frames.
    frames(10);
    EXPECT_TRUE(m_opened.empty());
    ASSERT_NE(popup(), nullptr);
    frames(15);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(m_opened, std::vector<std::string>{NewAdLayer::settings().storeUrl});
    EXPECT_EQ(m_events->labelsOf("AD_popup_click_android").size(), 1u);

    layer = NewAdLayer::create(NewAdLayer::kKindPopup);
    ASSERT_NE(layer, nullptr);
    layer->show(false);
    tapNode(layer->getCloseButton());
    frames(1);
    EXPECT_EQ(popup(), nullptr);
    // Still the one address from the first popup: closing opens nothing.
    EXPECT_EQ(m_opened.size(), 1u);
}

}  // namespace
}  // namespace onlinetest
