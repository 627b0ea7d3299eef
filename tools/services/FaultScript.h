// What a test asks of the local services, route by route: a delay, a failure status, an HTML page
// where JSON belongs, a held or dropped answer, a corrupt picture; and what each route was asked.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace services {

class FaultScript {
public:
    // How a route answers its next request.
    struct Plan {
        int nDelayMs = 0;
        int nFailStatus = 0;        // 0: answer normally
        bool bHtml = false;         // a 200 captive-portal page in place of the JSON
        bool bDrop = false;         // the headers go out, then the connection closes without a body
    };

    // Each applies to every later request of the route until changed; `times` < 0 is for ever,
    // otherwise the fault plays that many requests and then stops by itself.
    void setDelay(const std::string& route, int milliseconds);
    void setFailure(const std::string& route, int status, int times = -1);
    void setHtml(const std::string& route, bool html, int times = -1);
    void setDrop(const std::string& route, bool drop, int times = -1);
    // Requests of a held route wait (on the server's worker) until it is released or the server stops.
    void hold(const std::string& route);
    void release(const std::string& route);
    // A picture served as bytes that are no picture at all, under its own type.
    void setCorruptPicture(const std::string& name, bool corrupt);
    bool isCorruptPicture(const std::string& name) const;
    // Every fault off, counts kept.
    void clearFaults();

    int requestCount(const std::string& route) const;
    // The targets (path and query; for a form route its body) of the route's requests, in arrival order.
    std::vector<std::string> targetsOf(const std::string& route) const;
    int heldCount(const std::string& route) const;

    // ---- for the server ----
    // Counts the request, waits while the route is held, and says how to answer.
    Plan begin(const std::string& route, const std::string& target);
    // Waits the time, or less when the server stops meanwhile.
    void pause(int milliseconds);
    // Wakes every held and pausing request for good.
    void shutDown();

private:
    struct Countdown {
        int nValue = 0;
        int nTimes = -1;
    };
    static bool take(Countdown& c);

    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::map<std::string, int> m_delays;
    std::map<std::string, Countdown> m_failures;
    std::map<std::string, Countdown> m_html;
    std::map<std::string, Countdown> m_drops;
    std::set<std::string> m_held;
    std::map<std::string, int> m_waiting;
    std::set<std::string> m_corrupt;
    std::map<std::string, std::vector<std::string>> m_targets;
    bool m_bShutDown = false;
};

}  // namespace services
