// Test servers; each closes its connections after one answer so shutdown never waits on keep-alive.
#include "LocalServer.h"

#include <chrono>

namespace nettest {

// Runs an httplib server on its own thread: start binds a port, launches the thread and waits
// until the server is running; the destructor opens the gate, stops the server and joins. Handlers
// parked in waitOpen wake on that opening, so the join does not sit out their timeouts.
bool Gate::waitOpen(int milliseconds) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_bOpen; });
}

void Gate::open() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bOpen = true;
    }
    m_changed.notify_all();
}

LocalServer::LocalServer() : m_pServer(std::make_unique<httplib::Server>()) {}

LocalServer::LocalServer(const std::string& certFile, const std::string& keyFile)
    : m_pServer(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), m_bSecure(true) {}

LocalServer::~LocalServer() {
    m_gate.open();
    m_pServer->stop();
    if (m_thread.joinable()) m_thread.join();
}

bool LocalServer::start() {
    if (!m_pServer->is_valid()) return false;
    m_pServer->set_keep_alive_max_count(1);
    m_nPort = m_pServer->bind_to_any_port("127.0.0.1");
    if (m_nPort <= 0) return false;
    m_thread = std::thread([this] { m_pServer->listen_after_bind(); });
    // The new thread needs a moment to begin listening, so this polls in 1 ms sleeps, at most 2000
    // of them, before reporting failure.
    for (int i = 0; i < 2000 && !m_pServer->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return m_pServer->is_running();
}

std::string LocalServer::url(const std::string& path) const {
    return std::string(m_bSecure ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_nPort) + path;
}

}  // namespace nettest
