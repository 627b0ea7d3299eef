// A JNI method signature reduced to the kinds the bridge carries, e.g. "(ILjava/lang/String;)Z".
#pragma once

#include <string>
#include <vector>

#include "engine/host/HostValue.h"

namespace engine {

class HostSignature {
public:
    // Accepts I, Z, F, J and Ljava/lang/String; as arguments, and V or one of those as result.
    // Anything else (other objects, arrays, byte, char, short, double, trailing text) is refused:
    // the bridge would have no faithful way to carry it. On failure the result kind is still
    // filled when the text after ')' names a supported kind, so the caller can answer neutral.
    static bool parse(const std::string& text, HostSignature& out);

    // The kind list as the bridge expects the arguments; a mismatch is described in *why.
    bool accepts(const std::vector<HostValue>& args, std::string* why = nullptr) const;

    const std::vector<HostValue::Kind>& argumentKinds() const { return m_argumentKinds; }
    HostValue::Kind resultKind() const { return m_resultKind; }

private:
    std::vector<HostValue::Kind> m_argumentKinds;
    HostValue::Kind m_resultKind = HostValue::Kind::Void;
};

}  // namespace engine
