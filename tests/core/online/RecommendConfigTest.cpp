// The configuration request against the local services: its query, three attempts, the
// fallback, what is stored and reported, and the picture preload with its queue.
#include "OnlineFixture.h"

#include <rapidjson/document.h>

#include "core/net/VHttpLib.h"
#include "engine/base/Dictionary.h"

namespace onlinetest {
namespace {

// Puts content on a local server, sends the configuration request through the real client code,
// and reads the outcome back from three places: the store, the report channel and the server's
// script, which counts requests per route. Tests that need a fault, a redirect or a held route
// prepare the server first, send the request themselves and wait with settle(); the others go
// through fetch(). Counts and stored values are read after that wait, because the answer and the
// picture preload arrive while it runs.
class RecommendConfigTest : public OnlineFixture {};

// These are the members of an object without its braces, so the text has to pass through content()
// or fetch() before the server can take it. The two cards use different pictures, which lets the
// preload be checked for each of them.
const std::string kSections = "\"scene_id_3\":[" + card(31, 1, "a.png") + "]," +
                              "\"scene_id_2\":[" + card(21, 1, "b.png") + "]," +
                              "\"scene_id_5\":[{\"result_priority\":\"3_2\",\"result_ad_frequency_num\":2}]";

TEST_F(RecommendConfigTest, TheQueryFollowsItsOrderAndTheAnswerIsStoredWithItsKinds) {
    // Must come before the fetch, because the query built there carries the language, here as
    // lang=zh-TW.
    Sharer::shareApp()->shareLocalizedString()->saveLanguageType(2);   // "cnt"
    fetch(kSections);
    const auto targets = m_server->script().targetsOf(kRoute);
    // A good first answer ends the request, so none of the three attempts is repeated. The
    // assertion also guards the access to targets[0].
    ASSERT_EQ(targets.size(), 1u);
    // Host texts are percent-encoded, so "CN&x=1" cannot add a parameter.
    EXPECT_EQ(targets[0], "/api/cloud_configs/?product_id=1&lang=zh-TW&mcc=460&area=CN%26x%3D1&platform=android"
                          "&os_ver=13&aid=abc&game_ver=4.0.7&resolution=720x1280");

    const std::string stored = store()->getStringForKey(RecommendManager::kConfigKey);
    rapidjson::Document doc;
    doc.Parse(stored.c_str());
    ASSERT_TRUE(doc.IsObject()) << stored;
    // The kinds matter as well as the values: an id stored as quoted text would still parse, but
    // would fail here.
    EXPECT_TRUE(doc["data"]["scene_id_3"][0]["id"].IsInt());
    EXPECT_TRUE(doc["data"]["scene_id_3"][0]["title"].IsString());
    EXPECT_FALSE(doc.HasMember("response_headers"));
    EXPECT_FALSE(doc.HasMember("header_Location"));
    // The value runs against the key's name: true is stored after a good answer, false after a
    // failed request or a redirect. The default is the opposite of what is expected, so a key that
    // was never written fails the check too.
    EXPECT_TRUE(store()->getBoolForKey(RecommendCloudConfig::kNetworkErrorKey, false));
    const auto cloud = reportsOn(ReportUtil::kChannelRecommendCloud);
    ASSERT_FALSE(cloud.empty());
    // The request's own report is the first one on this channel; the picture preload adds its
    // reports behind it.
    EXPECT_EQ(cloud[0], "&section=5&card_id=0&err_code=200&pkgname=&err_info=&request_time=0&ip_info=10.0.0.1");
    // Both icons were fetched by the preload that follows the answer.
    EXPECT_TRUE(RecommendManager::isImageLoaded(m_server->baseUrl() + "pictures/a.png"));
    EXPECT_TRUE(RecommendManager::isImageLoaded(m_server->baseUrl() + "pictures/b.png"));
}

TEST_F(RecommendConfigTest, AnAnswerThatIsNotTheConfigurationKeepsTheOldOneAndRetries) {
    fetch(kSections);
    const std::string good = store()->getStringForKey(RecommendManager::kConfigKey);
    // Drops the reports of the good fetch, so that the check for exactly one report counts the
    // failing request alone.
    m_reports.clear();
    struct Case {
        const char* name;
        std::function<void(services::FaultScript&)> fault;
        // The code expected in the report is the HTTP status as received. The captive portal page
        // is refused for its content, yet it is still reported with 200.
        int code;
    } cases[] = {
        {"captive portal page", [](services::FaultScript& s) { s.setHtml("cloud_configs", true); }, 200},
        {"server error", [](services::FaultScript& s) { s.setFailure("cloud_configs", 500); }, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the HTML fault of the first case, set with no count, could still be active
        // when the second case expects a 500.
        m_server->script().clearFaults();
        c.fault(m_server->script());
        // Earlier requests, the good fetch among them, are in the count already, so the three
        // attempts are measured as a difference.
        const int before = m_server->script().requestCount(kRoute);
        ASSERT_EQ(RecommendCloudConfig::getInstance()->sendGetRecommendConfigInfo(), 1);
        ASSERT_TRUE(settle());
        EXPECT_EQ(m_server->script().requestCount(kRoute) - before, 3);
        EXPECT_EQ(store()->getStringForKey(RecommendManager::kConfigKey), good);
        EXPECT_FALSE(store()->getBoolForKey(RecommendCloudConfig::kNetworkErrorKey, true));
        const auto cloud = reportsOn(ReportUtil::kChannelRecommendCloud);
        // Three attempts give one report, not one per attempt.
        ASSERT_EQ(cloud.size(), 1u);
        EXPECT_NE(cloud[0].find("&err_code=" + std::to_string(c.code) + "&"), std::string::npos) << cloud[0];
        m_reports.clear();
    }
    // The cards still come from the last good answer.
    EXPECT_EQ(cards()->getCardInfo(RecommendManager::kTypeResult).id, 31);
}

TEST_F(RecommendConfigTest, ASecondCallWhileOneRunsSendsNothing) {
    ASSERT_TRUE(m_server->setContent(content(kSections)));
    // The hold has to be in place before the request leaves, or the answer could arrive before the
    // second call is made.
    m_server->script().hold(kRoute);
    ASSERT_EQ(RecommendCloudConfig::getInstance()->sendGetRecommendConfigInfo(), 1);
    // Waits until the request has reached the server, so the second call certainly falls within a
    // running one: it returns 0 where a started request returns 1.
    ASSERT_TRUE(pumpUntil([this] { return m_server->script().heldCount(kRoute) == 1; }));
    EXPECT_EQ(RecommendCloudConfig::getInstance()->sendGetRecommendConfigInfo(), 0);
    m_server->script().release(kRoute);
    ASSERT_TRUE(settle());
    EXPECT_EQ(m_server->script().requestCount(kRoute), 1);
    EXPECT_FALSE(store()->getStringForKey(RecommendManager::kConfigKey).empty());
}

TEST_F(RecommendConfigTest, ARedirectEndsTheRequestWithItsLocationReported) {
    ASSERT_TRUE(m_server->setContent(R"({"cloud_configs_redirect":"https://elsewhere.example/x"})"));
    ASSERT_EQ(RecommendCloudConfig::getInstance()->sendGetRecommendConfigInfo(), 1);
    ASSERT_TRUE(settle());
    // A redirect is final: it is neither followed nor retried, unlike the page and the 500 above,
    // which take three attempts.
    EXPECT_EQ(m_server->script().requestCount(kRoute), 1);
    EXPECT_FALSE(store()->getBoolForKey(RecommendCloudConfig::kNetworkErrorKey, true));
    const auto cloud = reportsOn(ReportUtil::kChannelRecommendCloud);
    ASSERT_EQ(cloud.size(), 1u);
    EXPECT_NE(cloud[0].find("&err_code=302&pkgname=&err_info=https%3A%2F%2Felsewhere.example%2Fx&"), std::string::npos)
        << cloud[0];
}

TEST_F(RecommendConfigTest, AFailedNameLookupSendsTheRetriesToTheFallback) {
    services::ServicesServer fallback;
    fallback.addModule(std::make_unique<services::CloudConfigModule>());
    ASSERT_TRUE(fallback.setContent(content(kSections)));
    ASSERT_TRUE(fallback.start(0));
    // Has to follow start(0): the port is chosen there, and the base address contains it.
    CloudConfigAddress::setHosts(m_server->baseUrl(), fallback.baseUrl());
    // The first attempt's answer, as the transport gives it when the name does not resolve.
    VHttpLib::Answer failed;
    failed.status = 0;
    failed.errorCode = 6;
    failed.errorMessage = RecommendCloudConfig::kResolveFailure;
    RecommendCloudConfig* config = RecommendCloudConfig::getInstance();
    // Hands the failed answer straight to the callback, so no first request is sent. That is why
    // the main server counts 0 below and the fallback exactly 1.
    config->responseOfGetRecommendConfigInfo(nullptr, VHttpLib::decodeAnswer(failed));
    // Must be read before settle(), since the flag is cleared when the request ends.
    EXPECT_TRUE(config->isUsingFallback());
    ASSERT_TRUE(settle());
    EXPECT_EQ(fallback.script().requestCount(kRoute), 1);
    EXPECT_EQ(m_server->script().requestCount(kRoute), 0);
    EXPECT_FALSE(config->isUsingFallback()) << "cleared once the request is over";
    EXPECT_FALSE(store()->getStringForKey(RecommendManager::kConfigKey).empty());
    fallback.stop();
}

TEST_F(RecommendConfigTest, PicturesWaitForTheNetworkTheCardAsksFor) {
    const std::string sections = "\"scene_id_3\":[" + card(31, 1, "a.png", "\"image_network_type\":1") + "," +
                                 card(32, 2, "b.png") + "]";
    // Card 31 asks for network type 1 and card 32 asks for nothing. On "4" neither picture is
    // fetched; on "2" only b.png is, so the first picture still reports 5; on "3" both are, and
    // the first reports 1.
    struct Case {
        const char* network;
        int picturesFetched;
        const char* firstCode;
    } cases[] = {{"4", 0, "&err_code=5&"}, {"2", 1, "&err_code=5&"}, {"3", 2, "&err_code=1&"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        // Pictures left by one case would spoil the next: b.png is fetched on "2", and the case
        // for "3" counts two fetches. The file name is derived from the picture's whole address.
        for (const char* name : {"a.png", "b.png"}) {
            engine::FileUtils::getInstance()->removeFile(m_store.path() +
                                                         RecommendManager::getCardImageName(m_server->baseUrl() + "pictures/" + name));
        }
        m_sNetwork = c.network;
        m_reports.clear();
        const int before = m_server->script().requestCount(kPictures);
        fetch(sections);
        EXPECT_EQ(m_server->script().requestCount(kPictures) - before, c.picturesFetched);
        const auto cloud = reportsOn(ReportUtil::kChannelRecommendCloud);
        ASSERT_GE(cloud.size(), 2u);
        // Index 0 is the report of the configuration request; index 1 belongs to the first
        // picture, a.png.
        EXPECT_NE(cloud[1].find(c.firstCode), std::string::npos) << cloud[1];
    }
}

TEST_F(RecommendConfigTest, DownloadsRunOneAtATimeInOrderWithTwoTriesEach) {
    ASSERT_TRUE(m_server->setContent(content("")));
    // Receives the queue's callbacks and keeps them in order of arrival. An empty path stands for
    // a failed download.
    struct Seen : engine::Ref {
        void onFile(const std::string& name, const std::string& path) { answers.emplace_back(name, path); }
        std::vector<std::pair<std::string, std::string>> answers;
    };
    engine::RefPtr<Seen> seen(new Seen());
    // Gives up the reference from new, which leaves the RefPtr as the owner that keeps the
    // receiver alive while downloads call it.
    seen->release();
    RecommendRequest* queue = RecommendRequest::getInstance();
    const std::string base = m_server->baseUrl() + "pictures/";
    for (const char* name : {"a.png", "missing.png", "c.png"}) {
        queue->downloadImage(base + name, std::string("q_") + name, seen.get(), httpfile_selector(Seen::onFile), false, 2);
    }
    queue->downloadImage("file:///etc/passwd", "q_file.png", seen.get(), httpfile_selector(Seen::onFile), false, 2);
    // The first picture starts as soon as it is queued and still counts, so the total is three;
    // the file address was refused.
    EXPECT_EQ(queue->queuedCount(), 3u) << "only http and https pictures are queued";
    ASSERT_TRUE(settle());
    std::vector<std::string> order;
    for (const auto& [name, path] : seen->answers) order.push_back(name + (path.empty() ? ":failed" : ":ok"));
    // Each failed try is reported to the receiver, so three pictures give four callbacks. The
    // second try of missing.png runs before c.png gets its turn.
    EXPECT_EQ(order, (std::vector<std::string>{"q_a.png:ok", "q_missing.png:failed", "q_missing.png:failed", "q_c.png:ok"}));
    const auto targets = m_server->script().targetsOf(kPictures);
    EXPECT_EQ(targets, (std::vector<std::string>{"/pictures/a.png", "/pictures/missing.png", "/pictures/missing.png",
                                                 "/pictures/c.png"}));
    // A picture queued once the queue is idle starts at once.
    queue->downloadImage(base + "b.png", "q_b.png", seen.get(), httpfile_selector(Seen::onFile), false, 2);
    EXPECT_TRUE(queue->isRunning());
    ASSERT_TRUE(settle());
    EXPECT_EQ(seen->answers.back().first, "q_b.png");
}

}  // namespace
}  // namespace onlinetest
