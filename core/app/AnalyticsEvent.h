// One record of the analytics layer: an event, a page view edge, a level edge or the start-up.
#pragma once

#include <cstdint>
#include <map>
#include <string>

struct AnalyticsEvent {
    // "start", "event", "page_begin", "page_end", "level_start", "level_finish", "level_fail"
    std::string kind;
    std::string name;                          // event id, page or level name; the channel for "start"
    std::string label;                         // an event's single value, when it has one
    std::map<std::string, std::string> values; // an event's map of values, when it has one
    int64_t timeMillis = 0;                    // the engine clock when it was recorded
};
