// cpp-httplib does the HTTP; this adds the content, the "{base}" substitution and the faults
// that every route shares, so a module only says what its route answers.
#include "tools/services/ServicesServer.h"

#include <httplib.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/services/BattleServerModule.h"
#include "tools/services/CloudConfigModule.h"
#include "tools/services/MakerServiceModule.h"
#include "tools/services/SiblingSwitchModule.h"
#include "tools/services/PictureModule.h"

namespace services {

namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kBaseMark = "{base}";

// What a captive portal or a proxy's error page sends where the game expects JSON.
constexpr const char* kPortalPage =
    "<!DOCTYPE html><html><head><title>Sign in to the network</title></head>"
    "<body><p>Please sign in to use this network.</p></body></html>";

// The search resumes after the inserted text, so a replacement that contains the mark is not
// expanded again.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

ServicesServer::ServicesServer() : m_pServer(std::make_unique<httplib::Server>()) {}

// The listening thread uses this object's members and must be joined before they go; destroying a
// joinable std::thread also ends the program.
ServicesServer::~ServicesServer() { stop(); }

// Modules are only collected here; their routes are registered by start(), and the content stays
// "{}" until it is set.
std::unique_ptr<ServicesServer> ServicesServer::createWithAllModules() {
    auto server = std::make_unique<ServicesServer>();
    server->addModule(std::make_unique<CloudConfigModule>());
    server->addModule(std::make_unique<PictureModule>());
    server->addModule(std::make_unique<MakerServiceModule>());
    server->addModule(std::make_unique<SiblingSwitchModule>());
    server->addModule(std::make_unique<BattleServerModule>());
    return server;
}

void ServicesServer::addModule(std::unique_ptr<ServiceModule> module) {
    // start() has already gone through the list by then, so a late module's routes would never be
    // registered.
    if (m_bRunning.load()) {
        std::fprintf(stderr, "marivel-services: module %s added after start; ignored\n", module->name());
        return;
    }
    m_modules.push_back(std::move(module));
}

bool ServicesServer::setContent(const std::string& json, std::string* error) {
    // This parse only validates; the text itself is stored, and section() parses it again for each
    // call. Setting content while the server runs therefore affects the next section() call.
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        if (error) {
            *error = doc.HasParseError() ? rapidjson::GetParseError_En(doc.GetParseError()) : "not a JSON object";
        }
        return false;
    }
    // Taken after the parse, so requests reading the content wait only for the assignment.
    std::lock_guard<std::mutex> lock(m_contentMutex);
    m_sContent = json;
    return true;
}

// An empty file is read as empty text, which setContent rejects as a parse error, leaving the
// former content in place.
bool ServicesServer::loadContentFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return setContent(text.str(), error);
}

bool ServicesServer::start(int port) {
    // A second start succeeds without looking at the port it was given.
    if (m_bRunning.load()) return true;
    for (auto& module : m_modules) module->mount(*this);
    // bind_to_port only reports success, so the port is filled in by hand: 8080 gives 8080, or -1
    // if taken. bind_to_any_port returns the port it chose, or a negative value on failure.
    m_nPort = port > 0 ? (m_pServer->bind_to_port(kHost, port) ? port : -1) : m_pServer->bind_to_any_port(kHost);
    if (m_nPort <= 0) {
        m_nPort = 0;
        return false;
    }
    m_bRunning.store(true);
    // Cleared before the thread exists; clearing it later could wipe out the thread's own true and
    // leave the wait below spinning for good.
    m_bListenEnded.store(false);
    m_thread = std::thread([this] {
        m_pServer->listen_after_bind();
        // Set once listening returns for whatever reason, so start() stops waiting even if the
        // server never reports that it is running.
        m_bListenEnded.store(true);
    });
    // Connections queue on the bound socket meanwhile; waiting keeps a quick stop() from
    // racing the accept loop's start.
    while (!m_pServer->is_running() && !m_bListenEnded.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void ServicesServer::stop() {
    // The exchange lets one caller do the shutdown; a repeated stop(), such as the destructor's,
    // returns at once.
    if (!m_bRunning.exchange(false)) return;
    // Held requests are released first, because the listening thread finishes only after its
    // workers do, and the join below would wait out their delays.
    m_script.shutDown();
    m_pServer->stop();
    if (m_thread.joinable()) m_thread.join();
}

std::string ServicesServer::baseUrl() const {
    if (m_nPort <= 0) return "";
    // Ends in a slash, so content writes "{base}pictures/a.png" with none between. The port is
    // kept after stop(), and so is this address.
    return std::string("http://") + kHost + ":" + std::to_string(m_nPort) + "/";
}

ServicesServer::Handler ServicesServer::wrap(const std::string& route, Handler handler, bool recordBody) {
    return [this, route, handler, recordBody](const httplib::Request& request, httplib::Response& response) {
        // Asked for on each request and before any fault is applied, so the script also sees
        // requests that never reach the handler.
        const FaultScript::Plan plan = m_script.begin(route, recordBody ? request.body : request.target);
        // The delay comes before the other faults and combines with them. Of those, the first one
        // set wins: a plan with both a fail status and a drop answers the status. A plan with only
        // a delay goes on to the handler.
        m_script.pause(plan.nDelayMs);
        if (plan.nFailStatus != 0) {
            response.status = plan.nFailStatus;
            response.set_content("{\"error\":\"scripted failure\"}", "application/json");
            return;
        }
        if (plan.bDrop) {
            // A provider that gives up at once makes the server close the connection mid-answer.
            response.status = 200;
            response.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink&) { return false; });
            return;
        }
        if (plan.bHtml) {
            response.status = 200;
            response.set_content(kPortalPage, "text/html");
            return;
        }
        handler(request, response);
    };
}

void ServicesServer::get(const std::string& route, const std::string& pattern, Handler handler) {
    m_pServer->Get(pattern, wrap(route, std::move(handler)));
}

void ServicesServer::post(const std::string& route, const std::string& pattern, Handler handler) {
    m_pServer->Post(pattern, wrap(route, std::move(handler)));
}

ServicesServer::Handler ServicesServer::byField(const std::string& field, const std::string& prefix,
                                                std::map<std::string, Handler> handlers, bool recordBody) {
    std::map<std::string, Handler> wrapped;
    // Each value gets its own wrapper, so its faults and records are separate from those of its
    // neighbours at the same address.
    for (auto& [value, handler] : handlers) wrapped[value] = wrap(prefix + value, std::move(handler), recordBody);
    return [field, wrapped](const httplib::Request& request, httplib::Response& response) {
        // A request without the field is looked up under the empty string, and so gets the 404
        // unless a handler is registered for that key.
        const auto found = wrapped.find(request.has_param(field) ? request.get_param_value(field) : std::string());
        // This answer is given outside wrap(), so the script neither records the request nor
        // applies a fault to it.
        if (found == wrapped.end()) {
            response.status = 404;
            response.set_content("{\"error\":\"no such route\"}", "application/json");
            return;
        }
        found->second(request, response);
    };
}

void ServicesServer::postByField(const std::string& field, const std::string& pattern,
                                 std::map<std::string, Handler> handlers) {
    // The body is recorded because a form POST carries its fields there, while the request target
    // can be the same for all of these routes.
    m_pServer->Post(pattern, byField(field, "", std::move(handlers), true));
}

void ServicesServer::getByField(const std::string& field, const std::string& pattern, const std::string& prefix,
                                std::map<std::string, Handler> handlers) {
    m_pServer->Get(pattern, byField(field, prefix, std::move(handlers), false));
}

bool ServicesServer::section(const char* name, rapidjson::Document& out) const {
    std::string text;
    {
        // Held only for the copy; parsing and substitution then work on private text, so
        // concurrent requests do not block each other.
        std::lock_guard<std::mutex> lock(m_contentMutex);
        text = m_sContent;
    }
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember(name)) return false;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // The member is written back to JSON so that the mark can be replaced as plain text at any
    // depth, in keys as well as values. Zero characters inside strings come out escaped, so
    // reading the buffer as a C string loses nothing.
    doc[name].Accept(writer);
    std::string member = buffer.GetString();
    // The base address is plain text without quotes or backslashes, so it needs no JSON escaping.
    replaceAll(member, kBaseMark, baseUrl());
    out.Parse(member.c_str(), member.size());
    return !out.HasParseError();
}

}  // namespace services
