// `marivel-services`: the local services on 127.0.0.1 as a process of its own, until SIGINT or
// SIGTERM. --content FILE (default desktop/services.json of the source tree), --port N (0: free).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/services/ServicesServer.h"

#ifndef MARIVEL_SERVICES_CONTENT
#define MARIVEL_SERVICES_CONTENT "desktop/services.json"
#endif

int main(int argc, char** argv) {
    std::string content = MARIVEL_SERVICES_CONTENT;
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--content") == 0 && i + 1 < argc) {
            content = argv[++i];
        } else if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: marivel-services [--content FILE] [--port N]\n");
            return 2;
        }
    }
    // Blocked before any thread starts, so only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    auto server = services::ServicesServer::createWithAllModules();
    std::string error;
    if (!server->loadContentFile(content, &error)) {
        std::fprintf(stderr, "marivel-services: %s\n", error.c_str());
        return 1;
    }
    if (!server->start(port)) {
        std::fprintf(stderr, "marivel-services: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("marivel-services: %s\n", server->baseUrl().c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server->stop();
    return 0;
}
