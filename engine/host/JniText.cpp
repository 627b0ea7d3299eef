// Java strings in and out through UTF-16 code units, converted by our own code.
#include "engine/host/JniText.h"

#include "engine/base/Log.h"
#include "engine/host/Utf16.h"

namespace engine {

static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 code unit");

std::string jstringToUtf8(JNIEnv* env, jstring text) {
    if (!env || !text) return std::string();
    const jsize length = env->GetStringLength(text);
    if (length <= 0) return std::string();
    std::u16string units(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        log(LogLevel::Error, "text from Java could not be read; using \"\"");
        return std::string();
    }
    bool replaced = false;
    std::string out = Utf16::toUtf8(units, &replaced);
    if (replaced) log(LogLevel::Warning, "text from Java has a lone surrogate; replaced by U+FFFD");
    return out;
}

jstring utf8ToJstring(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    bool replaced = false;
    std::u16string units = Utf16::fromUtf8(text, &replaced);
    if (replaced) log(LogLevel::Warning, "text for Java is not valid UTF-8; replaced by U+FFFD");
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

}  // namespace engine
