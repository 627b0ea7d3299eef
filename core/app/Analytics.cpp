// Turns each analytics call into one record for the sink.
#include "core/app/Analytics.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/LogText.h"

namespace {

// Stamps each analytics call with the engine clock, logs it if asked, and hands it to one sink
// shared by the whole process. The public calls fill an AnalyticsEvent and pass it to emit(),
// which reads the sink and the log switch from the State that state() holds. Without a sink the
// record is dropped after the log step, so logging works on its own. Nothing here locks, so
// callers must stay on one thread.
struct State {
    std::shared_ptr<AnalyticsSink> sink;
    bool started = false;
    bool logEnabled = false;
};

State& state() {
    static State s_state;
    return s_state;
}

// Takes the event by value so it can stamp the time without touching the caller's object; a
// timeMillis set earlier is overwritten.
void emit(AnalyticsEvent event) {
    State& s = state();
    event.timeMillis = engine::Clock::nowMillis();
    if (s.logEnabled) {
        engine::log(engine::LogLevel::Debug, "analytics %s \"%s\" %s", event.kind.c_str(),
                    engine::logText(event.name).c_str(), engine::logText(event.label).c_str());
    }
    // A local copy: a sink may replace itself while recording.
    if (std::shared_ptr<AnalyticsSink> sink = s.sink) sink->record(event);
}

void emit(const char* kind, const std::string& name) {
    AnalyticsEvent event;
    event.kind = kind;
    event.name = name;
    emit(std::move(event));
}

}  // namespace

std::shared_ptr<AnalyticsSink> Analytics::setSink(std::shared_ptr<AnalyticsSink> sink) {
    std::shared_ptr<AnalyticsSink> previous = std::move(state().sink);
    state().sink = std::move(sink);
    return previous;
}

std::shared_ptr<AnalyticsSink> Analytics::sink() { return state().sink; }

void Analytics::startWithAppkey(const std::string& appKey, const std::string& channel) {
    // An empty key only warns: the flag is still set and the "start" record still goes out. emit()
    // does not consult the flag, so events sent before the start are recorded too.
    if (appKey.empty()) engine::log(engine::LogLevel::Warning, "analytics: started without an application key");
    state().started = true;
    emit("start", channel);
}

bool Analytics::isStarted() { return state().started; }
void Analytics::setLogEnabled(bool enabled) { state().logEnabled = enabled; }

void Analytics::event(const std::string& eventId) { emit("event", eventId); }

void Analytics::event(const std::string& eventId, const std::string& label) {
    AnalyticsEvent event;
    event.kind = "event";
    event.name = eventId;
    event.label = label;
    emit(std::move(event));
}

void Analytics::event(const std::string& eventId, const std::map<std::string, std::string>& values) {
    AnalyticsEvent event;
    event.kind = "event";
    event.name = eventId;
    event.values = values;
    emit(std::move(event));
}

void Analytics::beginLogPageView(const std::string& pageName) { emit("page_begin", pageName); }
void Analytics::endLogPageView(const std::string& pageName) { emit("page_end", pageName); }
void Analytics::startLevel(const std::string& levelName) { emit("level_start", levelName); }
void Analytics::finishLevel(const std::string& levelName) { emit("level_finish", levelName); }
void Analytics::failLevel(const std::string& levelName) { emit("level_fail", levelName); }

// Releases only this layer's hold on the sink; it lives on while others share it.
void Analytics::reset() { state() = State(); }
