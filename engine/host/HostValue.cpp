// The bridge's value type: neutral answers and safe getters.
#include "engine/host/HostValue.h"

#include <cstdio>
#include <ostream>

namespace engine {

HostValue HostValue::neutral(Kind kind) {
    switch (kind) {
        case Kind::Void: return HostValue();
        case Kind::Int: return HostValue(0);
        case Kind::Bool: return HostValue(false);
        case Kind::Float: return HostValue(0.f);
        case Kind::Long: return HostValue(static_cast<int64_t>(0));
        case Kind::Text: return HostValue(std::string());
    }
    return HostValue();
}

const char* HostValue::kindName(Kind kind) {
    switch (kind) {
        case Kind::Void: return "void";
        case Kind::Int: return "int";
        case Kind::Bool: return "bool";
        case Kind::Float: return "float";
        case Kind::Long: return "long";
        case Kind::Text: return "text";
    }
    return "?";
}

int32_t HostValue::asInt() const {
    const int32_t* p = std::get_if<int32_t>(&m_value);
    return p ? *p : 0;
}

bool HostValue::asBool() const {
    const bool* p = std::get_if<bool>(&m_value);
    return p ? *p : false;
}

float HostValue::asFloat() const {
    const float* p = std::get_if<float>(&m_value);
    return p ? *p : 0.f;
}

int64_t HostValue::asLong() const {
    const int64_t* p = std::get_if<int64_t>(&m_value);
    return p ? *p : 0;
}

const std::string& HostValue::asText() const {
    static const std::string s_empty;
    const std::string* p = std::get_if<std::string>(&m_value);
    return p ? *p : s_empty;
}

std::string HostValue::describe() const {
    char buffer[64];
    switch (kind()) {
        case Kind::Void: return "void";
        case Kind::Int: std::snprintf(buffer, sizeof buffer, "int(%d)", asInt()); return buffer;
        case Kind::Bool: return asBool() ? "bool(true)" : "bool(false)";
        case Kind::Float: std::snprintf(buffer, sizeof buffer, "float(%g)", static_cast<double>(asFloat())); return buffer;
        case Kind::Long:
            std::snprintf(buffer, sizeof buffer, "long(%lld)", static_cast<long long>(asLong()));
            return buffer;
        case Kind::Text: return "text(\"" + asText() + "\")";
    }
    return "?";
}

void PrintTo(const HostValue& value, std::ostream* os) { *os << value.describe(); }

}  // namespace engine
