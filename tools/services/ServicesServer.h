// The local services program: plays the server side of the game's outside services on
// 127.0.0.1, its answers read from a JSON content file, every route scriptable by tests.
//
// Content file: one JSON object; each module reads its own members ("cloud_configs",
// "pictures", ...). The text "{base}" anywhere in a string of the content is replaced by the
// server's base address ("http://127.0.0.1:PORT/"), so a file works on whatever port is free.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <rapidjson/document.h>

#include "tools/services/FaultScript.h"
#include "tools/services/ServiceModule.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace services {

class ServicesServer {
public:
    // A route's handler: the request, the answer to fill, and the route's plan already applied
    // (a failure or HTML fault never reaches the handler).
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    ServicesServer();
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    // Every module this program knows, mounted: what the desktop and tests normally start.
    static std::unique_ptr<ServicesServer> createWithAllModules();

    // Before start.
    void addModule(std::unique_ptr<ServiceModule> module);

    // The content; false with the reason when the text is not a JSON object (the old content stays).
    bool setContent(const std::string& json, std::string* error = nullptr);
    bool loadContentFile(const std::string& path, std::string* error = nullptr);

    // Listens on 127.0.0.1 at the port (0: a free one) on a thread of its own; false when it cannot bind.
    bool start(int port = 0);
    // Wakes held requests, stops listening and joins the thread; also done by the destructor.
    void stop();
    bool isRunning() const { return m_bRunning.load(); }
    int port() const { return m_nPort; }
    // "http://127.0.0.1:PORT/"; "" before start.
    std::string baseUrl() const;

    FaultScript& script() { return m_script; }

    // The mounted module of that class, for tests that drive a service's own state; null when absent.
    template <class T>
    T* module() const {
        for (const auto& module : m_modules) {
            if (auto* found = dynamic_cast<T*>(module.get())) return found;
        }
        return nullptr;
    }

    // ---- for modules ----
    // A GET or POST route: `pattern` is a cpp-httplib path pattern (a regular expression);
    // `route` names it in the script (faults, counts).
    void get(const std::string& route, const std::string& pattern, Handler handler);
    void post(const std::string& route, const std::string& pattern, Handler handler);
    // Form POSTs at one address whose form field `field` names the route: each key of
    // `handlers` is a route of its own in the script, which records the request's form body as
    // its target; a request naming no known route answers 404.
    void postByField(const std::string& field, const std::string& pattern, std::map<std::string, Handler> handlers);
    // The same for GETs whose query parameter `field` names the route, `prefix` + the value in the
    // script, which records the request's path and query as its target.
    void getByField(const std::string& field, const std::string& pattern, const std::string& prefix,
                    std::map<std::string, Handler> handlers);
    // A copy of the content's member, "{base}" replaced; false when it is missing.
    bool section(const char* name, rapidjson::Document& out) const;

private:
    Handler wrap(const std::string& route, Handler handler, bool recordBody = false);
    Handler byField(const std::string& field, const std::string& prefix, std::map<std::string, Handler> handlers,
                    bool recordBody);

    std::unique_ptr<httplib::Server> m_pServer;
    std::vector<std::unique_ptr<ServiceModule>> m_modules;
    FaultScript m_script;
    mutable std::mutex m_contentMutex;
    std::string m_sContent = "{}";
    std::thread m_thread;
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bListenEnded{false};
    int m_nPort = 0;
};

}  // namespace services
