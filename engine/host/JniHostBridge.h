// The host bridge over JNI: static methods of the host's Java classes, called from any thread.
#pragma once

#include <jni.h>

#include "engine/host/HostBridge.h"

namespace engine {

class JniHostBridge : public HostBridge {
public:
    JniHostBridge() = default;

    // The bridge HostBridge::current() answers once a Java VM is known.
    static JniHostBridge& shared();

    // One VM per process, as JNI allows. JNI_OnLoad (exported by the engine) sets it, together
    // with the class loader of the thread loading the library; an embedder that creates its own
    // VM sets it here. nullptr forgets the VM.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();

    // The calling thread's env, attaching the thread first when needed; a thread attached here
    // is detached when it exits. nullptr without a VM or when attaching fails.
    static JNIEnv* attachCurrentThread();

    // Host classes are looked up through this class loader first, then through FindClass (which,
    // on a natively attached thread, only sees the system class loader). Takes a
    // java.lang.ClassLoader, a java.lang.Class (its loader) or any other object (its class's
    // loader); holds a global reference. False, and the previous loader kept, when no loader
    // could be had.
    static bool setClassLoaderFrom(jobject classLoaderClassOrObject);
    static void clearClassLoader();

protected:
    HostValue invoke(const std::string& className, const std::string& methodName,
                     const std::string& signature, const HostSignature& parsed,
                     const std::vector<HostValue>& args) override;
    bool hasMethod(const std::string& className, const std::string& methodName,
                   const std::string& signature) override;
};

}  // namespace engine

// The engine owns the library's JNI_OnLoad: it captures the VM and the loading class loader.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
