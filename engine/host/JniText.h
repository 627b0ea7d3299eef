// Texts between Java and the engine for natives and the bridge: UTF-16 on the Java side, UTF-8 here.
#pragma once

#include <jni.h>

#include <string>

namespace engine {

// A null jstring is "". A lone surrogate becomes U+FFFD, with a log line.
// Never the JNI "UTF" calls: their modified UTF-8 splits characters beyond the BMP in two.
std::string jstringToUtf8(JNIEnv* env, jstring text);

// A local reference (the caller deletes it, or returns it from a native). Invalid UTF-8 is
// replaced by U+FFFD with a log line. nullptr only when Java could not allocate the string; the
// pending exception is then left for the caller, as after any failing JNI allocation.
jstring utf8ToJstring(JNIEnv* env, const std::string& text);

}  // namespace engine
