// posix_spawn keeps this safe from the worker threads that call it at the same time.
#include "tools/assettool/ProcessRunner.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

// Starts a program from an argument vector, waits for it to end and reports plain success or
// failure to the caller.
extern char** environ;

namespace assettool {

bool ProcessRunner::run(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // The pointers lead into the caller's strings, so argv must stay unchanged until the spawn
    // returns.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns an error number directly, so errno is not consulted
    // here.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        std::fprintf(stderr, "marivel_assets: cannot start %s\n", argv[0].c_str());
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait, so EINTR waits again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "marivel_assets: %s failed\n", argv[0].c_str());
        return false;
    }
    return true;
}

}  // namespace assettool
