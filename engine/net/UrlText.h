// Texts made from URLs for log lines.
#pragma once

#include <string>

namespace engine {

// Scheme, host and port only: paths and query strings may carry keys that must stay out of logs.
inline std::string loggableAddress(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "(no address)";
    size_t end = url.find_first_of("/?#", scheme + 3);
    return url.substr(0, end);
}

}  // namespace engine
