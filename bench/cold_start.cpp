// The `marivel` runner as a user starts it: from exec to the first drawn frame of the home screen
// (the runner's "the home screen is drawn" line), and its resident memory there and after 100
// Classic rounds played one after another (--rounds 100, every tile hit by --autoplay).
//
// Each start gets a fresh writable folder, so it is a first launch (the store is created); the
// program and its libraries are in the file cache after the first start, as on a phone that has
// run the game before. The time is the median of the starts; each start is a child process that
// this program spawns, reads and waits for. Two kinds of start: warm, with a Mesa shader cache
// of its own that one start before the timed ones has filled (the phone's second launch), and
// cold, with an empty one each time (the first launch: llvmpipe compiles every shader).
//
// Memory at the home screen is split as the runner reports it with MARIVEL_HEAP_METER=1: the
// heap the game holds itself and the heap the GL driver holds (what malloc grew by inside the
// engine's calls into GL), and the libraries mapped in, those the GL driver brought apart.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    bool ok = false;
    double msToLine = 0;        // from the spawn to the line being read
    std::string line;           // the first line holding the awaited text
    std::string output;
};

std::string freshFolder() {
    char folder[] = "/tmp/marivel-bench-start-XXXXXX";
    return mkdtemp(folder) ? std::string(folder) : std::string();
}

// Runs the runner with the arguments until it exits, noting when a line with `awaited` appears;
// `environment` holds NAME=VALUE entries set for it on top of this program's.
Outcome runRunner(std::vector<std::string> args, const std::string& awaited,
                  const std::vector<std::string>& environment = {}) {
    Outcome outcome;
    const std::string folder = freshFolder();
    if (folder.empty()) return outcome;
    args.insert(args.begin(), {MARIVEL_RUNNER, "--headless", "--writable", folder});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return outcome;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> envStrings(environment);
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool overridden = false;
        for (const std::string& mine : environment) overridden = overridden || mine.compare(0, name.size(), name) == 0;
        if (!overridden) envStrings.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int spawned = posix_spawn(&pid, MARIVEL_RUNNER, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return outcome;
    }
    std::string pending;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        outcome.output.append(buffer, static_cast<size_t>(got));
        if (outcome.line.empty()) {
            pending.append(buffer, static_cast<size_t>(got));
            size_t end = 0;
            while ((end = pending.find('\n')) != std::string::npos) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (line.find(awaited) != std::string::npos) {
                    outcome.msToLine =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                    outcome.line = line;
                    break;
                }
            }
        }
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !outcome.line.empty();
    return outcome;
}

// The kB figure after `label` in a runner line, in MB; 0 when it is not there.
double figureMb(const std::string& line, const std::string& label) {
    const size_t at = line.find(label);
    return at == std::string::npos ? 0.0 : std::strtod(line.c_str() + at + label.size(), nullptr) / 1024.0;
}
double residentMb(const std::string& line) { return figureMb(line, "resident "); }

// Warm (argument 1): a shader cache of its own, filled by one untimed start. Cold (0): an empty
// one for each start.
void BM_StartToHomeScreen(benchmark::State& state) {
    const bool warm = state.range(0) == 1;
    state.SetLabel(warm ? "warm Mesa shader cache" : "no Mesa shader cache");
    const std::string cache = freshFolder();
    if (cache.empty()) {
        state.SkipWithError("no folder for the shader cache");
        return;
    }
    const std::vector<std::string> awaited = {"--frames", "1"};   // the home screen is drawn in the first
    if (warm) runRunner(awaited, "the home screen is drawn", {"MESA_SHADER_CACHE_DIR=" + cache});
    std::vector<double> times;
    double resident = 0;
    for (auto _ : state) {
        std::string folder = cache;
        if (!warm) {
            std::error_code ec;
            std::filesystem::remove_all(cache, ec);
            std::filesystem::create_directories(cache, ec);
        }
        const Outcome o = runRunner(awaited, "the home screen is drawn", {"MESA_SHADER_CACHE_DIR=" + folder});
        if (!o.ok) {
            state.SkipWithError(("the runner did not draw its home screen: " + o.output).c_str());
            break;
        }
        state.SetIterationTime(o.msToLine / 1000.0);
        times.push_back(o.msToLine);
        resident = residentMb(o.line);
    }
    std::error_code ec;
    std::filesystem::remove_all(cache, ec);
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["min_ms"] = times.front();
    state.counters["max_ms"] = times.back();
    state.counters["home_resident_MB"] = resident;
}
BENCHMARK(BM_StartToHomeScreen)->Arg(1)->Arg(0)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

// The home screen's memory, split: the game's heap and the GL driver's, the game's libraries and
// the GL driver's. One start, after a warm-up.
void BM_HomeScreenMemory(benchmark::State& state) {
    for (auto _ : state) {
        const Outcome o = runRunner({"--frames", "1"}, "the home screen is drawn", {"MARIVEL_HEAP_METER=1"});
        if (!o.ok) {
            state.SkipWithError(("the runner did not draw its home screen: " + o.output).c_str());
            return;
        }
        state.SetIterationTime(o.msToLine / 1000.0);
        state.counters["resident_MB"] = residentMb(o.line);
        state.counters["heap_game_MB"] = figureMb(o.line, "the game's ");
        state.counters["heap_gl_driver_MB"] = figureMb(o.line, "kB, the GL driver's ");
        state.counters["libraries_gl_driver_MB"] = figureMb(o.line, "(the GL driver's ");
        state.counters["libraries_game_MB"] = figureMb(o.line.substr(o.line.find("libraries ")), "the game's ");
        state.SetLabel(o.line.substr(o.line.find("resident ")));
    }
}
BENCHMARK(BM_HomeScreenMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ResidentAfter100Rounds(benchmark::State& state) {
    for (auto _ : state) {
        // The Classic tile of the home screen, then every black tile of 100 rounds of 25.
        const Outcome o = runRunner({"--frames", "100000", "--tap", "101,90@270", "--autoplay", "1000000",
                                     "--rounds", "100"},
                                    "round 100 of 100 ended");
        if (!o.ok) {
            state.SkipWithError("the runner did not finish 100 rounds");
            return;
        }
        const size_t home = o.output.find("the home screen is drawn");
        const size_t first = o.output.find("round 1 of 100 ended");
        const size_t tenth = o.output.find("round 10 of 100 ended");
        auto lineAt = [&](size_t at) {
            return at == std::string::npos ? std::string() : o.output.substr(at, o.output.find('\n', at) - at);
        };
        state.counters["home_resident_MB"] = residentMb(lineAt(home));
        state.counters["round1_resident_MB"] = residentMb(lineAt(first));
        state.counters["round10_resident_MB"] = residentMb(lineAt(tenth));
        state.counters["round100_resident_MB"] = residentMb(o.line);
        state.SetIterationTime(o.msToLine / 1000.0);
    }
}
BENCHMARK(BM_ResidentAfter100Rounds)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
