// Where the analytics layer's records go: a file on the desktop, a recorder in tests.
#pragma once

#include "core/app/AnalyticsEvent.h"

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void record(const AnalyticsEvent& event) = 0;
};
