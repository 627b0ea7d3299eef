// The `marivel` runner as a user starts it: from exec to the first drawn frame of the home screen,
// and its resident memory there and after 100 Classic rounds played one after another (--rounds
// 100, every tile hit by --autoplay).
//
// The time is the runner's own: with MARIVEL_START_TIMELINE=1 it prints when each step of its
// start ended on the monotonic clock, which this program reads too, so a start is measured from
// just before its spawn to the moment the frame was finished, and the memory report the runner
// then writes (it walks /proc/self/smaps) is not counted. The steps' medians are reported too:
// where the time goes is what a change to the start needs to know, and on a loaded machine the
// total swings far more than its parts. Each start is paired with one of the bare GL floor
// (support/GlStartFloor.cpp: only the GL work of that first frame), run right after it with a
// shader cache of its own in the same state, so the ratio to the floor holds when the load moves.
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
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/StartTimeline.h"

extern char** environ;

namespace {

struct Outcome {
    bool ok = false;
    int64_t spawnedMicros = 0;  // the monotonic clock just before the spawn
    double msToLine = 0;        // from the spawn to the line being read
    std::string line;           // the first line holding the awaited text
    std::string output;
};

std::string freshFolder() {
    char folder[] = "/tmp/marivel-bench-start-XXXXXX";
    return mkdtemp(folder) ? std::string(folder) : std::string();
}

// Runs `program` with the arguments until it exits, noting when a line with `awaited` appears;
// `environment` holds NAME=VALUE entries set for it on top of this program's. The runner gets a
// fresh writable folder of its own.
Outcome runProgram(const char* program, std::vector<std::string> args, const std::string& awaited,
                   const std::vector<std::string>& environment) {
    Outcome outcome;
    const bool runner = std::strcmp(program, MARIVEL_RUNNER) == 0;
    const std::string folder = runner ? freshFolder() : std::string();
    if (runner && folder.empty()) return outcome;
    if (runner) args.insert(args.begin(), {"--headless", "--writable", folder});
    args.insert(args.begin(), program);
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
    outcome.spawnedMicros = engine::StartTimeline::nowMicros();
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data());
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
    if (runner) std::filesystem::remove_all(folder, ec);
    outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !outcome.line.empty();
    return outcome;
}

Outcome runRunner(std::vector<std::string> args, const std::string& awaited,
                  const std::vector<std::string>& environment = {}) {
    return runProgram(MARIVEL_RUNNER, std::move(args), awaited, environment);
}

// The steps of a start's timeline line, in ms after the spawn; empty when there is none.
std::map<std::string, double> startSteps(const Outcome& outcome) {
    std::map<std::string, double> steps;
    const size_t line = outcome.output.find("start timeline (");
    const size_t at = line == std::string::npos ? line : outcome.output.find("): ", line);
    if (at == std::string::npos) return steps;
    const size_t end = outcome.output.find('\n', at);
    const std::string list = outcome.output.substr(at + 3, end == std::string::npos ? end : end - at - 3);
    size_t from = 0;
    while (from < list.size()) {
        size_t next = list.find(' ', from);
        if (next == std::string::npos) next = list.size();
        const std::string entry = list.substr(from, next - from);
        const size_t equals = entry.find('=');
        if (equals != std::string::npos) {
            const long long micros = std::strtoll(entry.c_str() + equals + 1, nullptr, 10);
            steps[entry.substr(0, equals)] = (micros - outcome.spawnedMicros) / 1000.0;
        }
        from = next + 1;
    }
    return steps;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One step's length in a start: from the end of `from` to the end of `to`; negative when either
// is missing.
double stepLength(const std::map<std::string, double>& steps, const char* from, const char* to) {
    auto a = steps.find(from), b = steps.find(to);
    return a == steps.end() || b == steps.end() ? -1.0 : b->second - a->second;
}

// The runner's steps, as counters: `what` = {counter, from, to}; "spawn" is the spawn itself.
struct StepSpan {
    const char* counter;
    const char* from;
    const char* to;
};
constexpr StepSpan kRunnerSteps[] = {
    {"s1_exec_to_main_ms", "spawn", "main"},           // the kernel, the dynamic linker, static constructors
    {"s2_environment_ms", "main", "environment"},      // store, resource paths, host table, local services
    {"s3_gl_driver_ms", "main", "gl-driver"},          // on its thread: EGL and llvmpipe loaded and set up
    {"s4_gl_wait_ms", "environment", "gl-joined"},     // the main thread waiting for it
    {"s5_context_ms", "gl-joined", "context"},         // the context, the pbuffer, made current
    {"s6_launch_ms", "context", "launched"},           // the game's launch: stored state, the home scene
    {"s7_first_update_ms", "launched", "frame-updated"},
    {"s8_first_draw_ms", "frame-updated", "frame-submitted"},   // programs, llvmpipe's shaders, uploads
    {"s9_finish_ms", "frame-submitted", "frame-finished"},      // llvmpipe rasterizes the frame
};
constexpr StepSpan kFloorSteps[] = {
    {"floor_driver_ms", "spawn", "gl-driver"},
    {"floor_context_ms", "gl-driver", "context"},
    {"floor_programs_ms", "context", "programs"},
    {"floor_draw_ms", "programs", "frame-finished"},
};

// The kB figure after `label` in a runner line, in MB; 0 when it is not there.
double figureMb(const std::string& line, const std::string& label) {
    const size_t at = line.find(label);
    return at == std::string::npos ? 0.0 : std::strtod(line.c_str() + at + label.size(), nullptr) / 1024.0;
}
double residentMb(const std::string& line) { return figureMb(line, "resident "); }

// Warm (argument 1): shader caches of their own, filled by one untimed start. Cold (0): empty
// ones for each start. Each iteration is a start of the runner, then one of the floor.
void BM_StartToHomeScreen(benchmark::State& state) {
    const bool warm = state.range(0) == 1;
    const std::string cache = freshFolder(), floorCache = freshFolder();
    if (cache.empty() || floorCache.empty()) {
        state.SkipWithError("no folder for the shader cache");
        return;
    }
    const std::vector<std::string> awaited = {"--frames", "1"};   // the home screen is drawn in the first
    const std::vector<std::string> runnerEnv = {"MESA_SHADER_CACHE_DIR=" + cache, "MARIVEL_START_TIMELINE=1"};
    const std::vector<std::string> floorEnv = {"MESA_SHADER_CACHE_DIR=" + floorCache};
    const char* kHome = "the home screen is drawn";
    const char* kFloorDone = "start timeline";
    if (warm) {
        runRunner(awaited, kHome, runnerEnv);
        runProgram(MARIVEL_GL_FLOOR, {}, kFloorDone, floorEnv);
    }
    double loads[3] = {0, 0, 0};
    getloadavg(loads, 3);
    const double loadBefore = loads[0];
    std::vector<double> times, lineTimes, floorTimes, ratios;
    std::map<std::string, std::vector<double>> spans;
    double resident = 0;
    for (auto _ : state) {
        if (!warm) {
            for (const std::string& folder : {cache, floorCache}) {
                std::error_code ec;
                std::filesystem::remove_all(folder, ec);
                std::filesystem::create_directories(folder, ec);
            }
        }
        const Outcome o = runRunner(awaited, kHome, runnerEnv);
        std::map<std::string, double> steps = startSteps(o);
        if (!o.ok || !steps.count("home")) {
            state.SkipWithError(("the runner did not draw its home screen: " + o.output).c_str());
            break;
        }
        const Outcome f = runProgram(MARIVEL_GL_FLOOR, {}, kFloorDone, floorEnv);
        std::map<std::string, double> floorSteps = startSteps(f);
        if (!f.ok || !floorSteps.count("frame-finished")) {
            state.SkipWithError(("the GL floor did not draw: " + f.output).c_str());
            break;
        }
        steps["spawn"] = 0;
        floorSteps["spawn"] = 0;
        state.SetIterationTime(steps["home"] / 1000.0);
        times.push_back(steps["home"]);
        lineTimes.push_back(o.msToLine);
        floorTimes.push_back(floorSteps["frame-finished"]);
        ratios.push_back(steps["home"] / floorSteps["frame-finished"]);
        for (const StepSpan& span : kRunnerSteps) spans[span.counter].push_back(stepLength(steps, span.from, span.to));
        for (const StepSpan& span : kFloorSteps) spans[span.counter].push_back(stepLength(floorSteps, span.from, span.to));
        resident = residentMb(o.line);
    }
    for (const std::string& folder : {cache, floorCache}) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    if (times.empty()) return;
    getloadavg(loads, 3);
    char label[96];
    std::snprintf(label, sizeof label, "%s; load average %.1f to %.1f", warm ? "warm Mesa shader cache" : "no Mesa shader cache",
                  loadBefore, loads[0]);
    state.SetLabel(label);
    state.counters["median_ms"] = median(times);
    state.counters["min_ms"] = *std::min_element(times.begin(), times.end());
    state.counters["max_ms"] = *std::max_element(times.begin(), times.end());
    state.counters["to_line_ms"] = median(lineTimes);
    state.counters["floor_median_ms"] = median(floorTimes);
    state.counters["over_floor"] = median(ratios);
    for (auto& [counter, values] : spans) state.counters[counter] = median(values);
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
