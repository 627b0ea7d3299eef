// A raw HTTP server on 127.0.0.1 that misbehaves on purpose: each path plays one fault, over a
// plain socket, so it can do what a well-behaved server library never would (reset, lie about
// the length, never stop). One thread per connection; stopping ends every fault at once.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace faulttest {

enum class Fault {
    Answer,          // 200 {"path":"<path>"}, at once: the healthy control
    Stall,           // reads the request and answers nothing until the client hangs up
    Trickle,         // a body of 100000 bytes, one byte every 50 ms: never idle, never done
    ResetMidBody,    // headers and half the body, a pause, then a reset (RST)
    TruncatedBody,   // Content-Length 1000, 500 bytes, a pause, then an orderly close
    EndlessBody,     // a chunked JSON-looking body that never ends, until the client hangs up
    EndlessHeaders,  // header lines that never end
    RedirectLoop,    // 302 to the same path, every time
    ServerError,     // 500 with a JSON body, after a pause
    HtmlPage,        // 200 text/html where JSON is expected, after a pause
    EmptyReply,      // a pause, then a close without a byte
};

class FaultServer {
public:
    // How long a fault plays before it strikes, so frames can be stepped meanwhile.
    static constexpr int kHoldMilliseconds = 400;

    FaultServer() = default;
    ~FaultServer();
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    // Binds 127.0.0.1 on a free port; false when it cannot.
    bool start();
    // The path of a fault, with `suffix` after it (paths differ so identical GETs do not wait
    // for each other in the game's queue).
    std::string url(Fault fault, const std::string& suffix = "") const;

    // Body bytes written on endless paths, all connections together.
    size_t endlessBytesSent() const { return m_nEndlessBytes.load(); }
    // Requests read, of every path.
    int requestCount() const { return m_nRequests.load(); }
    // Connections whose fault has played out and whose socket is closed.
    int closedCount() const { return m_nClosed.load(); }

private:
    void acceptLoop();
    void serve(int fd);
    bool sendAll(int fd, const std::string& bytes);
    // Waits up to the time while the client stays connected; false when it hung up or the
    // server is stopping.
    bool hold(int fd, int milliseconds);

    int m_nListen = -1;
    int m_nPort = 0;
    std::atomic<bool> m_bStopping{false};
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::vector<std::thread> m_connections;
    std::atomic<size_t> m_nEndlessBytes{0};
    std::atomic<int> m_nRequests{0};
    std::atomic<int> m_nClosed{0};
};

}  // namespace faulttest
