// The faults, played byte by byte on plain sockets; every wait polls so a stop ends it.
#include "FaultServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace faulttest {

namespace {

// The longest a single poll blocks, and so roughly how long a thread takes to notice m_bStopping.
constexpr int kPollStepMilliseconds = 20;
// Checked before each read, so a request can pass it by less than one 4096-byte buffer.
constexpr size_t kMaxRequestBytes = 64 * 1024;
constexpr size_t kEndlessChunk = 64 * 1024;

struct Route {
    Fault fault;
    const char* path;
};
// Read in both directions: pathOf builds URLs from it and faultOf recognises them. A fault without
// a row falls back to the healthy answer both ways, so a new one needs its row here as well as its
// case in serve.
const Route kRoutes[] = {
    {Fault::Answer, "/answer"},
    {Fault::Stall, "/stall"},
    {Fault::Trickle, "/trickle"},
    {Fault::ResetMidBody, "/reset"},
    {Fault::TruncatedBody, "/truncated"},
    {Fault::EndlessBody, "/endless"},
    {Fault::EndlessHeaders, "/headers"},
    {Fault::RedirectLoop, "/loop"},
    {Fault::ServerError, "/500"},
    {Fault::HtmlPage, "/html"},
    {Fault::EmptyReply, "/empty"},
};

const char* pathOf(Fault fault) {
    for (const Route& route : kRoutes) {
        if (route.fault == fault) return route.path;
    }
    return "/answer";
}

// Only the first segment chooses the fault: "/stall/game" is cut at the second slash to "/stall",
// while "/stall" has no second slash and is taken whole. This is what lets url() add any suffix
// that begins with a slash.
Fault faultOf(const std::string& path) {
    std::string first = path.substr(0, path.find('/', 1));
    for (const Route& route : kRoutes) {
        if (first == route.path) return route.fault;
    }
    return Fault::Answer;
}

// The length is computed from the body, so these replies are correctly framed. Connection: close
// is announced because serve handles one request per connection.
std::string answer(const char* status, const char* type, const std::string& body) {
    return std::string("HTTP/1.1 ") + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

// The order matters. The flag ends every loop, and joining the acceptor first means no further
// connection thread can be added. The listening socket is closed last, once nothing polls it.
// After a start that failed or never ran there is no thread to join.
FaultServer::~FaultServer() {
    m_bStopping = true;
    if (m_acceptor.joinable()) m_acceptor.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        connections.swap(m_connections);
    }
    for (std::thread& connection : connections) connection.join();
    if (m_nListen >= 0) close(m_nListen);
}

// On failure the socket stays in m_nListen for the destructor to close. The thread is started
// last, when nothing can fail any more and the port is known.
bool FaultServer::start() {
    m_nListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_nListen < 0) return false;
    int yes = 1;
    setsockopt(m_nListen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port is left at zero, so the system picks a free one; getsockname below reads back
    // which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(m_nListen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
    if (listen(m_nListen, 64) != 0) return false;
    socklen_t length = sizeof address;
    if (getsockname(m_nListen, reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
    m_nPort = ntohs(address.sin_port);
    m_acceptor = std::thread([this] { acceptLoop(); });
    return true;
}

std::string FaultServer::url(Fault fault, const std::string& suffix) const {
    return "http://127.0.0.1:" + std::to_string(m_nPort) + pathOf(fault) + suffix;
}

void FaultServer::acceptLoop() {
    while (!m_bStopping) {
        // Polling with a time limit instead of blocking in accept lets the loop see the stop flag;
        // otherwise the destructor's join could wait forever.
        pollfd listening{m_nListen, POLLIN, 0};
        if (poll(&listening, 1, kPollStepMilliseconds) <= 0) continue;
        int fd = accept4(m_nListen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(m_mutex);
        // A finished thread stays in the list until the destructor joins it, so no thread can
        // outlive the object it uses.
        m_connections.emplace_back([this, fd] { serve(fd); });
    }
}

// True only when every byte was handed to the socket; false when the client is gone or the server
// is stopping. The endless faults use that result as their loop condition.
bool FaultServer::sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        if (m_bStopping) return false;
        pollfd out{fd, POLLOUT, 0};
        if (poll(&out, 1, kPollStepMilliseconds) <= 0) continue;
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test process. With MSG_DONTWAIT a full buffer may take only part of
        // the bytes, so `sent` moves on by what was accepted.
        ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) return false;  // the client hung up
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool FaultServer::hold(int fd, int milliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (m_bStopping) return false;
        pollfd in{fd, POLLIN, 0};
        if (poll(&in, 1, kPollStepMilliseconds) <= 0) continue;
        char scratch[4096];
        // Whatever the client sends meanwhile is read and dropped. Left in the buffer, it would
        // make poll return at once every time and hide the end of the stream, which shows as a
        // read of 0.
        ssize_t n = recv(fd, scratch, sizeof scratch, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return false;
    }
    return true;
}

void FaultServer::serve(int fd) {
    std::string request;
    // The head may arrive in several pieces, so the blank line is searched for in everything
    // received so far.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes) {
        if (m_bStopping) break;
        pollfd in{fd, POLLIN, 0};
        if (poll(&in, 1, kPollStepMilliseconds) <= 0) continue;
        char buffer[4096];
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
    }
    bool whole = request.find("\r\n\r\n") != std::string::npos;
    // For "GET /stall/game HTTP/1.1" the first space is at 3, so the path starts at 4 and runs to
    // the space at 15: 11 characters.
    size_t pathStart = request.find(' ') + 1;
    std::string path = whole ? request.substr(pathStart, request.find(' ', pathStart) - pathStart) : "";
    // Counted before the fault plays, so a request is already included while its fault is still
    // running.
    if (whole) ++m_nRequests;

    // A head that never became complete, because of a hang-up, a stop or the size cap, gets no
    // bytes back.
    switch (whole ? faultOf(path) : Fault::EmptyReply) {
        case Fault::Answer:
            sendAll(fd, answer("200 OK", "application/json", "{\"path\":\"" + path + "\"}"));
            break;
        case Fault::Stall:
            // Each full hold returns true and starts another; only a hang-up or a stop ends the
            // stall.
            while (hold(fd, kHoldMilliseconds)) {
            }
            break;
        case Fault::Trickle: {
            // At one byte every 50 ms the promised 100000 bytes would take about 5000 seconds, so
            // the client's time-out comes first.
            bool open = sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n{");
            while (open && hold(fd, 50)) open = sendAll(fd, "t");
            break;
        }
        case Fault::ResetMidBody: {
            std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n";
            // The opening {"a":" is 6 bytes, and with 494 more makes 500 of the promised 1000. The
            // hold gives the client time to read them, since a reset may discard data not yet
            // delivered.
            if (sendAll(fd, head + "{\"a\":\"" + std::string(494, 'r')) && hold(fd, kHoldMilliseconds)) {
                linger abort{1, 0};  // close with a reset, not a FIN
                setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            }
            break;
        }
        case Fault::TruncatedBody: {
            std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n";
            // The same 500 bytes, but without the linger option, so the close below ends the
            // stream in the normal way and the client finds it 500 bytes short.
            if (sendAll(fd, head + "{\"a\":\"" + std::string(494, 't'))) hold(fd, kHoldMilliseconds);
            break;
        }
        case Fault::EndlessBody: {
            std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
            char size[32];
            snprintf(size, sizeof size, "%zx\r\n", kEndlessChunk);
            // The size line must match the data exactly, or the client would fail on the framing
            // instead of on its size limit: 65536 is written as 10000 in hex, and 6 + 65530 bytes
            // follow.
            std::string chunk = std::string(size) + "{\"a\":\"" + std::string(kEndlessChunk - 6, 'e') + "\r\n";
            bool open = sendAll(fd, head);
            while (open) {
                open = sendAll(fd, chunk);
                // Only chunks sent whole are counted, without their size line and line ends, so
                // the total is slightly below what was written.
                if (open) m_nEndlessBytes += kEndlessChunk;
            }
            break;
        }
        case Fault::EndlessHeaders: {
            bool open = sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n");
            std::string lines;
            // One line is 10 + 200 + 2 = 212 bytes, so a block of 256 is 54272. The blank line
            // that would end the headers is never sent.
            for (int i = 0; i < 256; ++i) lines += "X-Filler: " + std::string(200, 'h') + "\r\n";
            while (open) {
                open = sendAll(fd, lines);
                if (open) m_nEndlessBytes += lines.size();
            }
            break;
        }
        case Fault::RedirectLoop:
            // Location repeats the path with its suffix and names no host, so a client that
            // follows it comes back here and is counted again in m_nRequests.
            sendAll(fd, "HTTP/1.1 302 Found\r\nLocation: " + path +
                            "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            break;
        case Fault::ServerError:
            if (hold(fd, kHoldMilliseconds)) {
                sendAll(fd, answer("500 Internal Server Error", "application/json", "{\"error\":\"0\"}"));
            }
            break;
        case Fault::HtmlPage:
            if (hold(fd, kHoldMilliseconds)) {
                sendAll(fd, answer("200 OK", "text/html", "<!DOCTYPE html><html><body>Sign in to the network</body></html>"));
            }
            break;
        case Fault::EmptyReply:
            hold(fd, kHoldMilliseconds);
            break;
    }
    // Every case leaves the switch to arrive here, so the socket is closed once, by the thread
    // that served it. The counter goes up afterwards, so a counted connection is already closed.
    close(fd);
    ++m_nClosed;
}

}  // namespace faulttest
