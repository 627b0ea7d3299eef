// Text values and their readings.
#include "engine/base/String.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace engine {

String* String::create(const std::string& text) {
    auto* s = new String(text);
    s->autorelease();
    return s;
}

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // This pass only measures. It uses a copy because a va_list that has been walked cannot be
    // walked again, and the second pass needs args.
    int n = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        // The extra byte is for the terminator vsnprintf writes, and is cut off afterwards: "%d"
        // with 42 gives n = 2, a buffer of 3 and a text of 2. An empty result or a formatting
        // error (n below 0) skips this and yields an empty text.
        text.resize(static_cast<size_t>(n) + 1);
        vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(n));
    }
    va_end(args);
    return create(text);
}

// Stops at the first character that is no digit: "12abc" reads as 12.
int String::intValue() const { return static_cast<int>(std::strtol(m_sText.c_str(), nullptr, 10)); }

unsigned int String::uintValue() const {
    return static_cast<unsigned int>(std::strtoul(m_sText.c_str(), nullptr, 10));
}

float String::floatValue() const { return std::strtof(m_sText.c_str(), nullptr); }

double String::doubleValue() const { return std::strtod(m_sText.c_str(), nullptr); }

bool String::boolValue() const {
    const char* t = m_sText.c_str();
    if (m_sText.empty()) return false;
    // The whole text has to match, so "NO" is false while "00", "0.0" and " no" are true.
    if (strcasecmp(t, "0") == 0 || strcasecmp(t, "false") == 0 || strcasecmp(t, "no") == 0) return false;
    return true;
}

bool String::isEqual(const Ref* other) const {
    // Null for a null pointer as well as for an object of another type, so both compare unequal.
    auto* s = dynamic_cast<const String*>(other);
    return s && s->m_sText == m_sText;
}

}  // namespace engine
