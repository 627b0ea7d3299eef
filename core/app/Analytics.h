// The game's analytics calls: start-up with key and channel, a log switch, events, pages, levels.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/app/AnalyticsSink.h"

// The analytics SDK of the phone is not part of this program: records go to the sink set here
// (none: they are dropped). Main thread only.
class Analytics {
public:
    // nullptr drops records. Returns the sink set before.
    static std::shared_ptr<AnalyticsSink> setSink(std::shared_ptr<AnalyticsSink> sink);
    static std::shared_ptr<AnalyticsSink> sink();

    // The application key is a setting and stays out of every record and log line.
    static void startWithAppkey(const std::string& appKey, const std::string& channel);
    static bool isStarted();
    // With the log on, every record also goes to the engine's log (Debug).
    static void setLogEnabled(bool enabled);

    static void event(const std::string& eventId);
    static void event(const std::string& eventId, const std::string& label);
    static void event(const std::string& eventId, const std::map<std::string, std::string>& values);

    static void beginLogPageView(const std::string& pageName);
    static void endLogPageView(const std::string& pageName);
    static void startLevel(const std::string& levelName);
    static void finishLevel(const std::string& levelName);
    static void failLevel(const std::string& levelName);

    // Forgets the start-up and the log switch and drops the sink (tests).
    static void reset();
};
