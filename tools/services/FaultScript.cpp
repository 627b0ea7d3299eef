// The faults are kept per route under one lock; a held request waits on a condition so release
// and shut-down wake it at once.
#include "tools/services/FaultScript.h"

#include <chrono>

namespace services {

// Setters and begin() meet in per-route maps: begin() logs the request's target, blocks while the
// route is held, then folds the remaining faults into one Plan for the caller to carry out. A
// delay is only reported there; pause() does the waiting in a call of its own. Both waits use
// m_released, so code that lifts a hold or sets m_bShutDown must notify it afterwards. m_bShutDown
// is never reset, so no wait blocks after shutDown().
void FaultScript::setDelay(const std::string& route, int milliseconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_delays[route] = milliseconds > 0 ? milliseconds : 0;
}

void FaultScript::setFailure(const std::string& route, int status, int times) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failures[route] = Countdown{status, times};
}

void FaultScript::setHtml(const std::string& route, bool html, int times) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_html[route] = Countdown{html ? 1 : 0, times};
}

void FaultScript::setDrop(const std::string& route, bool drop, int times) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_drops[route] = Countdown{drop ? 1 : 0, times};
}

void FaultScript::hold(const std::string& route) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held.insert(route);
}

void FaultScript::release(const std::string& route) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held.erase(route);
    }
    m_released.notify_all();
}

void FaultScript::setCorruptPicture(const std::string& name, bool corrupt) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (corrupt) {
        m_corrupt.insert(name);
    } else {
        m_corrupt.erase(name);
    }
}

bool FaultScript::isCorruptPicture(const std::string& name) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_corrupt.count(name) != 0;
}

void FaultScript::clearFaults() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_delays.clear();
        m_failures.clear();
        m_html.clear();
        m_drops.clear();
        m_held.clear();
        // m_waiting stays untouched because each woken request takes its own count back in
        // begin().
        m_corrupt.clear();
    }
    m_released.notify_all();
}

int FaultScript::requestCount(const std::string& route) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_targets.find(route);
    return it == m_targets.end() ? 0 : static_cast<int>(it->second.size());
}

std::vector<std::string> FaultScript::targetsOf(const std::string& route) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_targets.find(route);
    return it == m_targets.end() ? std::vector<std::string>() : it->second;
}

int FaultScript::heldCount(const std::string& route) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_waiting.find(route);
    return it == m_waiting.end() ? 0 : it->second;
}

// Spends one use of a fault; the caller must hold m_mutex. A value of 0 means off, a count of 0
// means used up, and a negative count is never lowered. With status 503 and two times it returns
// true, true, then false.
bool FaultScript::take(Countdown& c) {
    if (c.nValue == 0 || c.nTimes == 0) return false;
    if (c.nTimes > 0) c.nTimes -= 1;
    return true;
}

FaultScript::Plan FaultScript::begin(const std::string& route, const std::string& target) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_targets[route].push_back(target);
    if (m_held.count(route)) {
        m_waiting[route] += 1;
        // The wait gives up m_mutex, so release() and other requests can proceed. The condition is
        // tested again on each wake-up because notify_all also wakes waiters of routes that are
        // still held.
        m_released.wait(lock, [&] { return m_bShutDown || !m_held.count(route); });
        m_waiting[route] -= 1;
    }
    Plan plan;
    // Faults are looked up after the hold, so one set while the request was waiting still applies
    // to it.
    auto delay = m_delays.find(route);
    if (delay != m_delays.end()) plan.nDelayMs = delay->second;
    auto failure = m_failures.find(route);
    if (failure != m_failures.end() && take(failure->second)) plan.nFailStatus = failure->second.nValue;
    auto html = m_html.find(route);
    if (html != m_html.end() && take(html->second)) plan.bHtml = true;
    auto drop = m_drops.find(route);
    // Each countdown is spent separately: a request that meets both a failure and a drop uses up
    // one of each.
    if (drop != m_drops.end() && take(drop->second)) plan.bDrop = true;
    if (m_bShutDown) plan.nDelayMs = 0;
    return plan;
}

void FaultScript::pause(int milliseconds) {
    if (milliseconds <= 0) return;
    std::unique_lock<std::mutex> lock(m_mutex);
    // A release() also signals this condition, but the test looks only at m_bShutDown, so the
    // pause carries on for its remaining time.
    m_released.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return m_bShutDown; });
}

void FaultScript::shutDown() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bShutDown = true;
    }
    m_released.notify_all();
}

}  // namespace services
