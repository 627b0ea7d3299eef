// The local services program as the game's tests use it: content with the base address filled
// in, pictures drawn to order, and every fault a test can script, counted per route.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <future>

#include "engine/render/Image.h"
#include "tools/services/ServicesServer.h"

namespace {

// Runs the services program on a free local port and talks to it with a plain HTTP client, so the
// checks cover what really goes over the connection. Content is set first, then the server is
// started, and the client is made last from the port it received. Faults are scripted while the
// server runs and take effect on later requests, which the script counts and records per route.
// The content test at the end uses a server that is never started.
class ServicesServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_server = services::ServicesServer::createWithAllModules();
        std::string error;
        // The port is not known yet, so the content says {base} and the server's address appears
        // in its place when it answers. Pictures are described by size, colour and mark; no image
        // files are needed.
        ASSERT_TRUE(m_server->setContent(
            R"({"cloud_configs":{"data":{"scene_id_3":[{"icon_url":"{base}pictures/a.png","title":"Hello"}]}},
                "cloud_configs_texts":{"fr":{"Hello":"Bonjour"}},
                "pictures":{"a.png":{"width":40,"height":30,"color":[10,20,30],"mark":"note"},
                            "b.jpg":{"width":16,"height":16,"mark":"disc"}}})", &error)) << error;
        ASSERT_TRUE(m_server->start(0));
        m_client = std::make_unique<httplib::Client>("127.0.0.1", m_server->port());
        // Bounds a request that gets no answer, and is well above the 150 ms delay scripted below.
        m_client->set_read_timeout(5, 0);
    }
    std::unique_ptr<services::ServicesServer> m_server;
    // Declared after the server and so destroyed before it, which closes the client's side first.
    std::unique_ptr<httplib::Client> m_client;
};

TEST_F(ServicesServerTest, AnswersTheConfigurationWithItsOwnAddressAndCountsQueries) {
    auto answer = m_client->Get("/api/cloud_configs/?product_id=1&lang=fr");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_NE(answer->body.find("\"" + m_server->baseUrl() + "pictures/a.png\""), std::string::npos) << answer->body;
    EXPECT_EQ(m_server->script().requestCount("cloud_configs"), 1);
    // The target is recorded with its query as sent, while the counts go by the route's short
    // name.
    EXPECT_EQ(m_server->script().targetsOf("cloud_configs").at(0), "/api/cloud_configs/?product_id=1&lang=fr");
    EXPECT_NE(answer->body.find("\"title\":\"Bonjour\""), std::string::npos) << "the texts in the asked language";
    // There are no texts for "de", so the title stays as the content has it.
    EXPECT_NE(m_client->Get("/api/cloud_configs/?lang=de")->body.find("\"title\":\"Hello\""), std::string::npos);
}

TEST_F(ServicesServerTest, DrawsPicturesThatDecodeAndCorruptsThemOnRequest) {
    auto png = m_client->Get("/pictures/a.png");
    ASSERT_TRUE(png);
    engine::Image image;
    ASSERT_TRUE(image.initWithData(reinterpret_cast<const uint8_t*>(png->body.data()), png->body.size()));
    EXPECT_EQ(image.getWidth(), 40);
    EXPECT_EQ(image.getHeight(), 30);
    auto jpeg = m_client->Get("/pictures/b.jpg");
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->get_header_value("Content-Type"), "image/jpeg");
    EXPECT_TRUE(engine::Image().initWithData(reinterpret_cast<const uint8_t*>(jpeg->body.data()), jpeg->body.size()));
    EXPECT_EQ(m_client->Get("/pictures/missing.png")->status, 404);

    // The corrupted picture still comes with status 200, so a client can notice the damage only
    // when it decodes the data.
    m_server->script().setCorruptPicture("a.png", true);
    auto bad = m_client->Get("/pictures/a.png");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 200);
    EXPECT_FALSE(engine::Image().initWithData(reinterpret_cast<const uint8_t*>(bad->body.data()), bad->body.size()));
}

TEST_F(ServicesServerTest, ScriptedFaultsPlayTheirCountThenStop) {
    services::FaultScript& script = m_server->script();
    // The last argument is the number of answers the fault spoils: two requests get 503 and the
    // third is normal again.
    script.setFailure("cloud_configs", 503, 2);
    EXPECT_EQ(m_client->Get("/api/cloud_configs/")->status, 503);
    EXPECT_EQ(m_client->Get("/api/cloud_configs/")->status, 503);
    EXPECT_EQ(m_client->Get("/api/cloud_configs/")->status, 200);

    script.setHtml("cloud_configs", true, 1);
    auto portal = m_client->Get("/api/cloud_configs/");
    EXPECT_EQ(portal->status, 200);
    EXPECT_EQ(portal->get_header_value("Content-Type"), "text/html");
    EXPECT_EQ(m_client->Get("/api/cloud_configs/")->get_header_value("Content-Type"), "application/json");

    script.setDelay("pictures", 150);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(m_client->Get("/pictures/a.png")->status, 200);
    // Measured with the steady clock, which does not jump when the system time is changed.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    // Three requests around the failure and two around the HTML page make five. Spoiled answers
    // count too; the picture request belongs to another route.
    EXPECT_EQ(script.requestCount("cloud_configs"), 5);
}

TEST_F(ServicesServerTest, AHeldRouteAnswersOnReleaseAndAStopWakesIt) {
    m_server->script().hold("cloud_configs");
    // The request blocks until the route is released, so it needs its own thread while this one
    // watches the hold.
    auto pending = std::async(std::launch::async, [this] { return m_client->Get("/api/cloud_configs/"); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Releasing before the request has arrived would prove nothing, hence the wait for the held
    // count. The deadline is shared with the second wait below.
    while (m_server->script().heldCount("cloud_configs") == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(m_server->script().heldCount("cloud_configs"), 1);
    m_server->script().release("cloud_configs");
    EXPECT_EQ(pending.get()->status, 200);

    m_server->script().hold("cloud_configs");
    httplib::Client other("127.0.0.1", m_server->port());
    auto held = std::async(std::launch::async, [&other] { return other.Get("/api/cloud_configs/"); });
    while (m_server->script().heldCount("cloud_configs") == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    m_server->stop();   // must not wait for a release that never comes
    // Joins the thread while the client it refers to still exists. The result is not checked,
    // since a stopped server need not give a full answer.
    held.get();
    EXPECT_FALSE(m_server->isRunning());
}

TEST_F(ServicesServerTest, TheMakersServicePicksItsRouteFromTheFormAndPagesNotices) {
    std::string error;
    ASSERT_TRUE(m_server->setContent(R"({"maker_service":{"notice":{"af":2},"messages":[{"id":3},{"id":5},{"id":8}],
                                         "adset":{"list":[{"plays":4}]}}})", &error)) << error;
    // All requests go to one path and the form's r field picks the route. From ids 3, 5 and 8,
    // beginId=4 passes over 3 and count=1 takes 5; nextId is then 5 + 1 = 6, and hasMore is 1
    // because 8 is left.
    auto page = m_client->Post("/", "r=api%2Fnotice&beginId=4&count=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body, R"({"af":2,"error":0,"list":[{"id":5}],"nextId":6,"hasMore":1})");
    auto ads = m_client->Post("/", "r=api%2Fadset&mode=6", "application/x-www-form-urlencoded");
    EXPECT_EQ(ads->body, R"({"list":[{"plays":4}],"error":0})");
    EXPECT_EQ(m_client->Post("/", "r=api%2Fother", "application/x-www-form-urlencoded")->status, 404);
    // For a form request the recorded target is the body, still encoded, whereas the route name is
    // decoded.
    EXPECT_EQ(m_server->script().targetsOf("api/notice"), std::vector<std::string>{"r=api%2Fnotice&beginId=4&count=1"});

    // The new content replaces the old, and with a maintenance entry the adset route answers with
    // that entry and error 1000 instead of a list.
    ASSERT_TRUE(m_server->setContent(R"({"maker_service":{"maintenance":{"reconnect":60}}})", &error)) << error;
    EXPECT_EQ(m_client->Post("/", "r=api%2Fadset", "application/x-www-form-urlencoded")->body,
              R"({"reconnect":60,"error":1000})");
}

TEST(ServicesContent, ABrokenFileKeepsTheOldContent) {
    services::ServicesServer server;
    std::string error;
    EXPECT_TRUE(server.setContent(R"({"pictures":{}})"));
    EXPECT_FALSE(server.setContent("{not json", &error));
    EXPECT_FALSE(error.empty());
    // Valid JSON is not enough: the outermost value has to be an object. The error argument may be
    // left out.
    EXPECT_FALSE(server.setContent("[1,2]"));
    rapidjson::Document pictures;
    // The section from the first call is still there after two refused ones, so content is
    // replaced only once the new text has been accepted.
    EXPECT_TRUE(server.section("pictures", pictures));
    EXPECT_FALSE(server.loadContentFile("/nonexistent/services.json", &error));
}

}  // namespace
