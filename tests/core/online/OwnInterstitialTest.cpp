// The maker's own interstitial against the local services: what it asks, when its frequency
// lets it show, the run limit after three failed loads, the answers that are not used, the
// picture's name and decoding, and what a tap or the close button does.
#include "OnlineFixture.h"

#include "core/net/HttpBase.h"
#include "core/online/HttpNetwork.h"
#include "core/online/VAds.h"
#include "core/online/VAdsInterstitial.h"
#include "core/online/VAdsInterstitialLayer.h"
#include "core/util/OBTimeUtil.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tools/services/VAdsModule.h"

namespace onlinetest {
namespace {

constexpr const char* kVads = services::VAdsModule::kRoute;

// The tests share one pattern: serve an answer, ask for a show, let it settle, then look at the
// layer in the scene, the events and the server's request counts.
class OwnInterstitialTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // The skip has to follow the base SetUp, which sets the flag. It ends only this function
        // and the test body; TearDown still runs and needs the server the base has started.
        if (!m_bScreen) GTEST_SKIP() << "no EGL display can be created on this machine";
        // The address ends in "?" because the client's fields follow it directly as the query.
        HttpBase::setServiceBaseUrl(m_server->baseUrl() + "?");
        HttpNetwork::installHooks();   // the maker's service is reached through the notice client
        VAds::installHooks();
        VAds::resetRunState();
        // The same class, name and signature as in registerHost, registered again after it so that
        // this handler takes the calls and keeps the addresses in m_opened.
        host().registerMethod(kHostClass, "openUrl", "(Ljava/lang/String;)Z",
                              [this](const std::vector<engine::HostValue>& args) {
                                  m_opened.push_back(args[0].asText());
                                  return engine::HostValue(true);
                              });
    }
    void TearDown() override {
        // The base goes first because it waits for open requests, which still need the service's
        // address. The address and the static run state are cleared after that, so the next test
        // starts with no failures counted.
        OnlineFixture::TearDown();
        HttpBase::setServiceBaseUrl("");
        VAds::resetRunState();
    }
    // The service's answer (members after "error" 0) and the picture it names.
    void serve(const std::string& members) {
        // The members are raw JSON with no comma at either end. Both pictures are in the content
        // whatever the answer names, so a missing picture is never the reason a test sees no
        // layer.
        std::string error;
        ASSERT_TRUE(m_server->setContent(
            "{\"vads\":{\"error\":0," + members + "},\"pictures\":{"
            "\"poster.png\":{\"width\":300,\"height\":450,\"color\":[236,72,120],\"mark\":\"poster\"},"
            "\"poster.jpg\":{\"width\":300,\"height\":450,\"color\":[40,120,200],\"mark\":\"poster\"}}}", &error))
            << error;
    }
    std::string picture(const char* name = "poster.png") const { return m_server->baseUrl() + "pictures/" + name; }
    void serveApp(const std::string& link = "\"appid\":\"com.marivel.melodies\"") {
        // The id 7 comes back in the picture file vad7.png and in the event labels show_7 and
        // click_7. The link may hold several members, as the case with both an appid and a url
        // does.
        serve("\"id\":\"7\"," + link + ",\"imageUrl\":\"" + picture() + "\"");
    }
    static VAds* ads() { return Sharer::shareApp()->shareVAds(); }
    VAdsInterstitialLayer* layer() const {
        // No child with this tag gives a null pointer, which the tests read as nothing being
        // shown.
        return dynamic_cast<VAdsInterstitialLayer*>(m_pScene->getChildByTag(VAdsInterstitialLayer::kTag));
    }
    // Asks for a show and lets the request, the picture and the slide run out.
    void askAndSettle(bool respectRunLimit) {
        ads()->showInterstitial(respectRunLimit);
        ASSERT_TRUE(settle());
        // Settling covers only the network. The layer slides in over further frames, and 30 of
        // them bring it to its resting place at y 0.
        frames(30);
    }
    int requests() const { return m_server->script().requestCount(kVads); }
    // The day of the year counts from 0 on 1 January, so a stored 0 is a real day and the test
    // reads the key with -1 as its default.
    static int today() { return OBTimeUtil::get_tm(engine::Clock::nowSeconds(), true)->tm_yday; }

    std::vector<std::string> m_opened;
};

TEST_F(OwnInterstitialTest, ARequestWithEveryFieldShowsThePictureOnceADay) {
    serveApp();
    askAndSettle(true);
    const auto bodies = m_server->script().targetsOf(kVads);
    ASSERT_EQ(bodies.size(), 1u);
    for (const char* field : {"pv=1", "unit=marivel", "lang=en", "channel=gle", "ver=98", "w=600", "h=900",
                              "r=api%2Fvads", "lastId="}) {
        // Both sides are wrapped in "&" so that whole fields are compared: "&w=600&" is not found
        // in "&w=6000&", and "lastId=" matches only when its value is empty. The wrapping also
        // lets the first and last fields match.
        EXPECT_NE(("&" + bodies[0] + "&").find(std::string("&") + field + "&"), std::string::npos) << field << " in " << bodies[0];
    }
    VAdsInterstitialLayer* shown = layer();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getZOrder(), VAdsInterstitialLayer::kZOrder);
    EXPECT_EQ(shown->getOpacity(), VAdsInterstitialLayer::kVeilAlpha);
    EXPECT_FLOAT_EQ(shown->getPositionY(), 0.f);
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(m_store.path() + "/vad7.png"));
    EXPECT_EQ(m_events->labelsOf("VAD_REQUEST"), std::vector<std::string>{"AD_GOT"});
    EXPECT_EQ(m_events->labelsOf("VAD_SHOW"), std::vector<std::string>{"show_7"});
    EXPECT_EQ(store()->getIntegerForKey(VAds::kLastShowDayKey, -1), today());
    EXPECT_FALSE(ads()->isShowPending());

    // Frequency 1 (the default): not again today, whether the run limit is asked for or not.
    shown->dismiss(false);
    // Passing false lifts the run limit, so the day stored by the first show is what stops this
    // one.
    askAndSettle(false);
    EXPECT_EQ(layer(), nullptr);
    EXPECT_EQ(requests(), 1);
    // Frequency 2: no daily limit, only the run limit when it is asked for.
    store()->setIntegerForKey(VAds::kFrequencyKey, 2);
    // With the daily limit gone, the show already made in this run is what refuses the ask. The
    // next ask passes false and gets its layer.
    askAndSettle(true);
    EXPECT_EQ(layer(), nullptr);
    askAndSettle(false);
    ASSERT_NE(layer(), nullptr);
    // The picture was dropped with the first layer, so the held answer fetched it again;
    // the service was not asked again.
    EXPECT_EQ(requests(), 1);
}

// Two separate stops are tried, and the request count has to stay 0 through both, for the call
// that prepares a picture ahead as well as for the show.
TEST_F(OwnInterstitialTest, FrequencyZeroAndTheAdSwitchAskNothing) {
    serveApp();
    store()->setIntegerForKey(VAds::kFrequencyKey, 0);
    askAndSettle(false);
    ads()->hideAndPrepareInterstitial(true);
    ASSERT_TRUE(settle());
    // The frequency goes back to a value that allows shows, so that the switch alone can explain
    // the silence of the last ask.
    store()->setIntegerForKey(VAds::kFrequencyKey, 2);
    user()->setEnableAd(false);
    askAndSettle(false);
    EXPECT_EQ(requests(), 0);
    EXPECT_EQ(layer(), nullptr);
}

TEST_F(OwnInterstitialTest, ThreeFailedLoadsInARowStopItForTheRunAndASuccessResetsTheCount) {
    serveApp();
    store()->setIntegerForKey(VAds::kFrequencyKey, 2);
    // The service fails the next two requests with 500 and answers the third normally. Failures go
    // 1, 2, and the good load sets them back to 0, so the limit of three is not reached.
    m_server->script().setFailure(kVads, 500, 2);
    askAndSettle(true);
    askAndSettle(true);
    EXPECT_EQ(VAds::loadFailures(), 2);
    askAndSettle(false);   // the third answer is good
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(VAds::loadFailures(), 0);
    EXPECT_EQ(m_events->labelsOf("VAD_REQUEST"), (std::vector<std::string>{"AD_FAILED", "AD_FAILED", "AD_GOT"}));
    layer()->dismiss(false);

    // Two kinds of state make up a run: the shared objects, dropped by purge, and the static
    // counts, cleared by resetRunState. The frequency is in the store and stays at 2.
    Sharer::purge();   // a new run
    VAds::resetRunState();
    // With no count given the failure lasts, so the three asks below all fail and the run is
    // closed.
    m_server->script().setFailure(kVads, 503);
    for (int i = 0; i < 3; ++i) askAndSettle(true);
    EXPECT_TRUE(ads()->isDoneForRun());
    // The count is taken after the third failure, so any further request by the fourth ask would
    // show as a difference.
    const int asked = requests();
    askAndSettle(true);
    EXPECT_EQ(requests(), asked);
}

TEST_F(OwnInterstitialTest, AnswersThatAreNotUsed) {
    store()->setIntegerForKey(VAds::kFrequencyKey, 2);
    const std::string url = picture();
    struct Case {
        const char* name;
        std::string members;
        bool requestsAfter;   // a second ask reaches the service
    } cases[] = {
        {"id 0 ends the run's requests", "\"id\":\"0\",\"appid\":\"com.a.b\",\"imageUrl\":\"" + url + "\"", false},
        {"an installed game", "\"id\":\"9\",\"game\":\"rhythmrun\",\"imageUrl\":\"" + url + "\"", true},
        {"expired", "\"id\":\"8\",\"expire\":1000,\"imageUrl\":\"" + url + "\"", true},
        // Kept, but with nothing to show; the next ask uses it again instead of asking.
        {"no picture", "\"id\":\"6\",\"appid\":\"com.a.b\"", false},
    };
    // The server's counts run on through the cases, so each case compares with the values read
    // just before its first ask. Starting a new run each time keeps one case's held answer or
    // ended run from deciding the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sharer::purge();
        VAds::resetRunState();
        m_server->script().clearFaults();
        serve(c.members);
        const int before = requests();
        const int pictures = m_server->script().requestCount(kPictures);
        askAndSettle(false);
        EXPECT_EQ(layer(), nullptr);
        EXPECT_EQ(requests(), before + 1);
        // The picture's address is in three of the four answers, yet none is fetched: the answer
        // is turned down before its picture is asked for.
        EXPECT_EQ(m_server->script().requestCount(kPictures), pictures);
        askAndSettle(false);
        EXPECT_EQ(requests(), before + (c.requestsAfter ? 2 : 1));
    }
    EXPECT_TRUE(store()->getBoolForKey("in_rhythmrun", false));
    // The label stands twice because both asks of that case reached the service and got the same
    // answer.
    EXPECT_EQ(m_events->labelsOf("VAD_INSTALL"), (std::vector<std::string>{"install_9", "install_9"}));
}

TEST_F(OwnInterstitialTest, ThePictureIsNamedByItsIdAndAnUndecodablePictureCannotShow) {
    struct Name {
        int id;
        const char* url;
        const char* file;
    } names[] = {{5, "http://x/a.png", "vad5.png"}, {5, "http://x/A.PNG?s=1", "vad5.png"},
                 {6, "http://x/a.jpg", "vad6.jpg"}, {7, "http://x/picture", "vad7.jpg"}};
    for (const Name& n : names) EXPECT_EQ(VAdsInterstitial::pictureName(n.id, n.url), n.file) << n.url;

    store()->setIntegerForKey(VAds::kFrequencyKey, 2);
    serve("\"id\":\"3\",\"appid\":\"com.a.b\",\"imageUrl\":\"" + picture("poster.jpg") + "\"");
    // The download itself succeeds here; it is the decoding that fails. This counts as a failed
    // load just as an error from the service does, so it also moves the run towards its limit of
    // three.
    m_server->script().setCorruptPicture("poster.jpg", true);
    askAndSettle(false);
    EXPECT_EQ(layer(), nullptr);
    EXPECT_EQ(m_events->labelsOf("VAD_IMG_DOWNLOAD"), std::vector<std::string>{"failed_img_" + picture("poster.jpg")});
    EXPECT_EQ(VAds::loadFailures(), 1);
    m_server->script().setCorruptPicture("poster.jpg", false);
    askAndSettle(false);
    ASSERT_NE(layer(), nullptr);
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(m_store.path() + "/vad3.jpg"));
}

TEST_F(OwnInterstitialTest, ATapOpensOnlyALinkThatPassesTheChecks) {
    struct Case {
        const char* name;
        std::string link;
        const char* opened;   // "" when nothing may open
    } cases[] = {
        {"store page", "\"appid\":\"com.marivel.melodies\"", "market://details?id=com.marivel.melodies"},
        {"web address", "\"url\":\"https://marivel.invalid/promo\"", "https://marivel.invalid/promo"},
        {"not a package", "\"appid\":\"../../x\",\"url\":\"https://marivel.invalid/promo\"", ""},
        {"script address", "\"url\":\"javascript:alert(1)\"", ""},
        {"local file", "\"url\":\"file:///data/data/x\"", ""},
    };
    store()->setIntegerForKey(VAds::kFrequencyKey, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sharer::purge();
        VAds::resetRunState();
        // Both records grow through the test, so they are emptied for each case; otherwise the
        // exact comparisons below would also see the earlier taps.
        m_opened.clear();
        m_events->events.clear();
        serveApp(c.link);
        askAndSettle(false);
        VAdsInterstitialLayer* shown = layer();
        ASSERT_NE(shown, nullptr);
        tapNode(shown->getPicture());
        frames(2);
        // The layer leaves after a tap whether or not the link was opened.
        EXPECT_EQ(layer(), nullptr);
        // The picture left with the layer; the next show loads it again.
        EXPECT_FALSE(ads()->getInterstitial()->isReady());
        if (*c.opened) {
            EXPECT_EQ(m_opened, std::vector<std::string>{c.opened});
            EXPECT_EQ(m_events->labelsOf("VAD_CLICK"), std::vector<std::string>{"click_7"});
        } else {
            EXPECT_TRUE(m_opened.empty());
            EXPECT_TRUE(m_events->labelsOf("VAD_CLICK").empty());
        }
    }
}

TEST_F(OwnInterstitialTest, TheCloseButtonSlidesItAwayAndTheBoardCancelsAPendingShow) {
    serveApp();
    store()->setIntegerForKey(VAds::kFrequencyKey, 2);
    askAndSettle(false);
    VAdsInterstitialLayer* shown = layer();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->getCloseButton(), nullptr);
    EXPECT_EQ(shown->getCloseButton()->getOpacity(), 200);
    tapNode(shown->getCloseButton());
    // Three frames are enough for the layer to have moved below 0 but not to be gone. After 15
    // more, 18 in all, it has left the scene.
    frames(3);
    ASSERT_NE(layer(), nullptr);   // falling away
    EXPECT_LT(layer()->getPositionY(), 0.f);
    frames(15);
    EXPECT_EQ(layer(), nullptr);
    EXPECT_TRUE(m_opened.empty());

    // A show waits for its picture; the board setting up its ads cancels it.
    Sharer::purge();
    VAds::resetRunState();
    serve("\"id\":\"8\",\"appid\":\"com.a.b\",\"imageUrl\":\"" + picture() + "\"");
    // Holding the picture's answer freezes the load between the service's reply and the picture,
    // the one stretch in which a show is pending. The wait below makes sure the request has
    // reached the server before the state is checked.
    m_server->script().hold(kPictures);
    ads()->showInterstitial(false);
    ASSERT_TRUE(pumpUntil([this] { return m_server->script().heldCount(kPictures) == 1; }));
    EXPECT_TRUE(ads()->isShowPending());
    // The cancel takes back the show but not the load. Once the picture is released it arrives and
    // is kept ready for a later ask, and no layer appears.
    BoardHooks::services().prepareInterstitial();
    EXPECT_FALSE(ads()->isShowPending());
    m_server->script().release(kPictures);
    ASSERT_TRUE(settle());
    frames(30);
    EXPECT_EQ(layer(), nullptr);
    EXPECT_TRUE(ads()->getInterstitial()->isReady());
}

}  // namespace
}  // namespace onlinetest
