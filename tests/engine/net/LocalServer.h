// An HTTP or HTTPS server on 127.0.0.1 at a free port, running on its own thread for one test.
#pragma once

#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace nettest {

// Lets slow handlers wait without making the server's shutdown wait with them.
class Gate {
public:
    // True when opened before the time ran out.
    bool waitOpen(int milliseconds);
    void open();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bOpen = false;
};

class LocalServer {
public:
    // Plain HTTP.
    LocalServer();
    // HTTPS with the given certificate and key files.
    LocalServer(const std::string& certFile, const std::string& keyFile);
    ~LocalServer();

    // Add routes before start.
    httplib::Server& routes() { return *m_pServer; }
    // Binds 127.0.0.1 on a free port and serves until destroyed; false when it cannot.
    bool start();
    std::string url(const std::string& path) const;
    int port() const { return m_nPort; }
    // Slow handlers wait on it; the test may open it, and stopping the server always does,
    // so no handler holds up the shutdown.
    Gate& gate() { return m_gate; }

private:
    std::unique_ptr<httplib::Server> m_pServer;
    std::thread m_thread;
    Gate m_gate;
    int m_nPort = -1;
    bool m_bSecure = false;
};

}  // namespace nettest
