// Reads JNI signatures; only the shapes the host methods use are carried.
#include "engine/host/HostSignature.h"

#include <cstdio>

namespace engine {

namespace {

const char kStringType[] = "Ljava/lang/String;";

// Reads one type at text[pos]; advances pos. Void only where allowVoid.
bool readType(const std::string& text, size_t& pos, bool allowVoid, HostValue::Kind& kind) {
    if (pos >= text.size()) return false;
    switch (text[pos]) {
        case 'I': kind = HostValue::Kind::Int; ++pos; return true;
        case 'Z': kind = HostValue::Kind::Bool; ++pos; return true;
        case 'F': kind = HostValue::Kind::Float; ++pos; return true;
        case 'J': kind = HostValue::Kind::Long; ++pos; return true;
        case 'V':
            if (!allowVoid) return false;
            kind = HostValue::Kind::Void;
            ++pos;
            return true;
        case 'L':
            if (text.compare(pos, sizeof kStringType - 1, kStringType) != 0) return false;
            kind = HostValue::Kind::Text;
            pos += sizeof kStringType - 1;
            return true;
        default: return false;
    }
}

}  // namespace

bool HostSignature::parse(const std::string& text, HostSignature& out) {
    out = HostSignature();
    size_t close = text.find(')');
    if (close != std::string::npos) {
        size_t pos = close + 1;
        HostValue::Kind kind;
        if (readType(text, pos, true, kind) && pos == text.size()) out.m_resultKind = kind;
        else close = std::string::npos;
    }
    if (close == std::string::npos || text.empty() || text[0] != '(') return false;
    size_t pos = 1;
    while (pos < close) {
        HostValue::Kind kind;
        if (!readType(text, pos, false, kind) || pos > close) {
            out.m_argumentKinds.clear();
            return false;
        }
        out.m_argumentKinds.push_back(kind);
    }
    return true;
}

bool HostSignature::accepts(const std::vector<HostValue>& args, std::string* why) const {
    if (args.size() != m_argumentKinds.size()) {
        if (why) {
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "%zu arguments given, %zu expected", args.size(),
                          m_argumentKinds.size());
            *why = buffer;
        }
        return false;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i].kind() != m_argumentKinds[i]) {
            if (why) {
                char buffer[96];
                std::snprintf(buffer, sizeof buffer, "argument %zu is %s, %s expected", i + 1,
                              HostValue::kindName(args[i].kind()), HostValue::kindName(m_argumentKinds[i]));
                *why = buffer;
            }
            return false;
        }
    }
    return true;
}

}  // namespace engine
