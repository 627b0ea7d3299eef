// Test natives in a library of their own, found by their exported JNI names like the core's.
#include <jni.h>

#include <cstdio>
#include <string>

#include "engine/host/HostBridge.h"
#include "engine/host/JniHostBridge.h"
#include "engine/host/JniText.h"

extern "C" JNIEXPORT jboolean JNICALL Java_org_marivel_hostprobe_HostProbe_nativeVmCaptured(JNIEnv*, jclass) {
    return engine::JniHostBridge::javaVM() ? JNI_TRUE : JNI_FALSE;
}

// Answers the UTF-8 bytes the native received, in hex.
extern "C" JNIEXPORT jstring JNICALL Java_org_marivel_hostprobe_HostProbe_nativeBytes(JNIEnv* env, jclass,
                                                                                    jstring text) {
    std::string utf8 = engine::jstringToUtf8(env, text);
    std::string hex;
    for (unsigned char c : utf8) {
        char buffer[4];
        std::snprintf(buffer, sizeof buffer, hex.empty() ? "%02x" : " %02x", c);
        hex += buffer;
    }
    return engine::utf8ToJstring(env, hex);
}

extern "C" JNIEXPORT jstring JNICALL Java_org_marivel_hostprobe_HostProbe_nativeMirror(JNIEnv* env, jclass,
                                                                                     jstring text, jint n) {
    return engine::utf8ToJstring(env, engine::jstringToUtf8(env, text) + "#" + std::to_string(n));
}

// Calls back into Java through this library's own bridge, which JNI_OnLoad gave the VM.
extern "C" JNIEXPORT jstring JNICALL Java_org_marivel_hostprobe_HostProbe_nativeAskHost(JNIEnv* env, jclass,
                                                                                      jstring text) {
    engine::HostValue answer = engine::HostBridge::current().call(
        "org/marivel/hostprobe/HostProbe", "echo", "(Ljava/lang/String;)Ljava/lang/String;",
        {engine::jstringToUtf8(env, text)});
    return engine::utf8ToJstring(env, "host said " + answer.asText());
}
