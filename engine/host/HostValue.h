// One argument or result crossing the host bridge: nothing, int, bool, float, 64-bit long or UTF-8 text.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>

namespace engine {

class HostValue {
public:
    // The kinds the bridge carries, matching the JNI letters V, I, Z, F, J and java/lang/String.
    enum class Kind { Void, Int, Bool, Float, Long, Text };

    HostValue() = default;  // void
    HostValue(int value) : m_value(static_cast<int32_t>(value)) {}
    HostValue(bool value) : m_value(value) {}
    HostValue(float value) : m_value(value) {}
    HostValue(long value) : m_value(static_cast<int64_t>(value)) {}
    HostValue(long long value) : m_value(static_cast<int64_t>(value)) {}
    HostValue(const char* text) : m_value(std::string(text ? text : "")) {}
    HostValue(std::string text) : m_value(std::move(text)) {}
    // A double would silently pick a kind; say Float or Long explicitly.
    HostValue(double) = delete;

    // The value a missing host method answers: 0, false, 0.f, 0L, "" or nothing.
    static HostValue neutral(Kind kind);
    static const char* kindName(Kind kind);

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool isVoid() const { return kind() == Kind::Void; }

    // Each getter answers the neutral value when the kind differs, so a caller never reads garbage.
    int32_t asInt() const;
    bool asBool() const;
    float asFloat() const;
    int64_t asLong() const;
    const std::string& asText() const;

    // For logs and test messages: kind and value, e.g. Text("abc").
    std::string describe() const;

    bool operator==(const HostValue& other) const { return m_value == other.m_value; }
    bool operator!=(const HostValue& other) const { return !(*this == other); }

private:
    // Order follows Kind, so the variant index is the kind.
    std::variant<std::monostate, int32_t, bool, float, int64_t, std::string> m_value;
};

// Lets test frameworks print a value readably (found by argument-dependent lookup).
void PrintTo(const HostValue& value, std::ostream* os);

}  // namespace engine
