// JNI calls into the host: attach, look up, convert, call, and leave no exception or local ref behind.
#include "engine/host/JniHostBridge.h"

#include <pthread.h>

#include <atomic>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/host/JniText.h"

namespace engine {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

std::atomic<JavaVM*> s_vm{nullptr};

// The cached loader and its loadClass, both valid for the VM they came from.
std::mutex s_loaderMutex;
jobject s_loader = nullptr;        // global reference
jmethodID s_loadClass = nullptr;

pthread_key_t s_detachKey;
std::once_flag s_detachKeyOnce;

void detachAtThreadExit(void* vm) {
    if (vm) static_cast<JavaVM*>(vm)->DetachCurrentThread();
}

// Clears the pending exception and answers its toString(), for one log line.
std::string takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return std::string();
    env->ExceptionClear();
    std::string text = "an exception";
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString = objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        jstring described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (!env->ExceptionCheck() && described) text = jstringToUtf8(env, described);
        if (described) env->DeleteLocalRef(described);
    }
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (objectClass) env->DeleteLocalRef(objectClass);
    env->DeleteLocalRef(thrown);
    return text;
}

// A local reference to the class, or nullptr with no exception pending.
jclass findClass(JNIEnv* env, const std::string& className) {
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        // A local copy, so loadClass runs unlocked (it may run Java that calls the bridge again).
        std::lock_guard<std::mutex> lock(s_loaderMutex);
        if (s_loader && s_loadClass) {
            loader = env->NewLocalRef(s_loader);
            loadClass = s_loadClass;
        }
    }
    if (loader) {
        std::string dotted = className;
        for (char& c : dotted) {
            if (c == '/') c = '.';
        }
        jstring name = utf8ToJstring(env, dotted);
        jobject found = name ? env->CallObjectMethod(loader, loadClass, name) : nullptr;
        if (name) env->DeleteLocalRef(name);
        env->DeleteLocalRef(loader);
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            found = nullptr;
        }
        if (found) return static_cast<jclass>(found);
    }
    jclass found = env->FindClass(className.c_str());
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        found = nullptr;
    }
    return found;
}

// Resolves the loader of a ClassLoader, a Class or an object; a local reference or nullptr.
jobject loaderOf(JNIEnv* env, jobject what) {
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jclass classClass = env->FindClass("java/lang/Class");
    jobject loader = nullptr;
    if (loaderClass && classClass) {
        if (env->IsInstanceOf(what, loaderClass)) {
            loader = env->NewLocalRef(what);
        } else {
            jclass owner = env->IsInstanceOf(what, classClass) ? static_cast<jclass>(env->NewLocalRef(what))
                                                                : env->GetObjectClass(what);
            jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
            if (owner && getLoader) loader = env->CallObjectMethod(owner, getLoader);
            if (owner) env->DeleteLocalRef(owner);
        }
    }
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        if (loader) env->DeleteLocalRef(loader);
        loader = nullptr;
    }
    if (loaderClass) env->DeleteLocalRef(loaderClass);
    if (classClass) env->DeleteLocalRef(classClass);
    return loader;
}

bool installLoader(JNIEnv* env, jobject loader) {
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID loadClass =
        loaderClass ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;") : nullptr;
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (loaderClass) env->DeleteLocalRef(loaderClass);
    if (!loadClass) return false;
    jobject global = env->NewGlobalRef(loader);
    if (!global) return false;
    std::lock_guard<std::mutex> lock(s_loaderMutex);
    if (s_loader) env->DeleteGlobalRef(s_loader);
    s_loader = global;
    s_loadClass = loadClass;
    return true;
}

// The context class loader of the calling thread, as a local reference, or nullptr.
jobject contextLoader(JNIEnv* env) {
    jclass threadClass = env->FindClass("java/lang/Thread");
    jobject loader = nullptr;
    if (threadClass) {
        jmethodID currentThread = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
        jmethodID getLoader = env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
        jobject thread = (currentThread && getLoader) ? env->CallStaticObjectMethod(threadClass, currentThread) : nullptr;
        if (thread && !env->ExceptionCheck()) loader = env->CallObjectMethod(thread, getLoader);
        if (thread) env->DeleteLocalRef(thread);
        env->DeleteLocalRef(threadClass);
    }
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        if (loader) env->DeleteLocalRef(loader);
        loader = nullptr;
    }
    return loader;
}

}  // namespace

JniHostBridge& JniHostBridge::shared() {
    static JniHostBridge* s_shared = new JniHostBridge();  // threads may still call at exit
    return *s_shared;
}

void JniHostBridge::setJavaVM(JavaVM* vm) {
    JavaVM* previous = s_vm.exchange(vm);
    if (previous != vm) {
        // Global references of another VM mean nothing in this one.
        std::lock_guard<std::mutex> lock(s_loaderMutex);
        s_loader = nullptr;
        s_loadClass = nullptr;
    }
}

JavaVM* JniHostBridge::javaVM() { return s_vm.load(); }

JNIEnv* JniHostBridge::attachCurrentThread() {
    JavaVM* vm = s_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) {
        log(LogLevel::Error, "host bridge: the Java VM does not offer JNI 1.6 (%d)", static_cast<int>(state));
        return nullptr;
    }
    std::call_once(s_detachKeyOnce, [] { pthread_key_create(&s_detachKey, detachAtThreadExit); });
    JavaVMAttachArgs attachArgs{kJniVersion, const_cast<char*>("engine-native"), nullptr};
#ifdef __ANDROID__
    jint attached = vm->AttachCurrentThread(&env, &attachArgs);
#else
    jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &attachArgs);
#endif
    if (attached != JNI_OK || !env) {
        log(LogLevel::Error, "host bridge: could not attach this thread to the Java VM (%d)", static_cast<int>(attached));
        return nullptr;
    }
    pthread_setspecific(s_detachKey, vm);
    return env;
}

bool JniHostBridge::setClassLoaderFrom(jobject classLoaderClassOrObject) {
    JNIEnv* env = attachCurrentThread();
    if (!env || !classLoaderClassOrObject) {
        log(LogLevel::Error, "host bridge: no class loader set (%s)", env ? "no object given" : "no Java VM");
        return false;
    }
    jobject loader = loaderOf(env, classLoaderClassOrObject);
    bool installed = loader && installLoader(env, loader);
    if (loader) env->DeleteLocalRef(loader);
    // The bootstrap loader shows as null; FindClass already covers it.
    if (!installed) log(LogLevel::Warning, "host bridge: the object gives no class loader; keeping the previous one");
    return installed;
}

void JniHostBridge::clearClassLoader() {
    JNIEnv* env = attachCurrentThread();
    std::lock_guard<std::mutex> lock(s_loaderMutex);
    if (s_loader && env) env->DeleteGlobalRef(s_loader);
    s_loader = nullptr;
    s_loadClass = nullptr;
}

HostValue JniHostBridge::invoke(const std::string& className, const std::string& methodName,
                                const std::string& signature, const HostSignature& parsed,
                                const std::vector<HostValue>& args) {
    const HostValue neutral = HostValue::neutral(parsed.resultKind());
    JNIEnv* env = attachCurrentThread();
    if (!env) {
        logOnce(className, methodName, signature, "no Java VM on this thread");
        return neutral;
    }
    if (env->ExceptionCheck()) {
        // Calling Java now is not allowed; the exception belongs to our caller.
        log(LogLevel::Error, "host call %s.%s%s with a Java exception pending; answering neutral",
            className.c_str(), methodName.c_str(), signature.c_str());
        return neutral;
    }
    // One frame per call releases every local reference made here, however we leave.
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 16) != JNI_OK) {
        takeException(env);
        log(LogLevel::Error, "host call %s.%s%s: no room for local references", className.c_str(),
            methodName.c_str(), signature.c_str());
        return neutral;
    }
    auto leave = [env](HostValue value) {
        env->PopLocalFrame(nullptr);
        return value;
    };

    jclass hostClass = findClass(env, className);
    if (!hostClass) {
        logOnce(className, methodName, signature, "no such host class");
        return leave(neutral);
    }
    jmethodID method = env->GetStaticMethodID(hostClass, methodName.c_str(), signature.c_str());
    if (!method) {
        takeException(env);
        logOnce(className, methodName, signature, "no such static host method");
        return leave(neutral);
    }

    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const HostValue& arg = args[i];
        switch (arg.kind()) {
            case HostValue::Kind::Int: values[i].i = arg.asInt(); break;
            case HostValue::Kind::Bool: values[i].z = arg.asBool() ? JNI_TRUE : JNI_FALSE; break;
            case HostValue::Kind::Float: values[i].f = arg.asFloat(); break;
            case HostValue::Kind::Long: values[i].j = arg.asLong(); break;
            case HostValue::Kind::Text:
                values[i].l = utf8ToJstring(env, arg.asText());
                if (!values[i].l) {
                    std::string thrown = takeException(env);
                    log(LogLevel::Error, "host call %s.%s%s: text argument %zu could not be made (%s)",
                        className.c_str(), methodName.c_str(), signature.c_str(), i + 1, thrown.c_str());
                    return leave(neutral);
                }
                break;
            case HostValue::Kind::Void: values[i].j = 0; break;  // refused by the signature check
        }
    }
    const jvalue* argv = values.empty() ? nullptr : values.data();

    HostValue result = neutral;
    switch (parsed.resultKind()) {
        case HostValue::Kind::Void: env->CallStaticVoidMethodA(hostClass, method, argv); break;
        case HostValue::Kind::Int: result = HostValue(static_cast<int>(env->CallStaticIntMethodA(hostClass, method, argv))); break;
        case HostValue::Kind::Bool: result = HostValue(env->CallStaticBooleanMethodA(hostClass, method, argv) != JNI_FALSE); break;
        case HostValue::Kind::Float: result = HostValue(static_cast<float>(env->CallStaticFloatMethodA(hostClass, method, argv))); break;
        case HostValue::Kind::Long:
            result = HostValue(static_cast<int64_t>(env->CallStaticLongMethodA(hostClass, method, argv)));
            break;
        case HostValue::Kind::Text: {
            jstring text = static_cast<jstring>(env->CallStaticObjectMethodA(hostClass, method, argv));
            if (!env->ExceptionCheck()) result = HostValue(jstringToUtf8(env, text));
            break;
        }
    }
    if (env->ExceptionCheck()) {
        std::string thrown = takeException(env);
        logOnce(className, methodName, signature, "threw " + thrown);
        return leave(neutral);
    }
    return leave(std::move(result));
}

bool JniHostBridge::hasMethod(const std::string& className, const std::string& methodName,
                              const std::string& signature) {
    JNIEnv* env = attachCurrentThread();
    // A pending exception belongs to our caller; asking Java anything now is not allowed.
    if (!env || env->ExceptionCheck()) return false;
    if (env->PushLocalFrame(8) != JNI_OK) {
        env->ExceptionClear();
        return false;
    }
    bool found = false;
    if (jclass hostClass = findClass(env, className)) {
        found = env->GetStaticMethodID(hostClass, methodName.c_str(), signature.c_str()) != nullptr;
        if (env->ExceptionCheck()) env->ExceptionClear();
    }
    env->PopLocalFrame(nullptr);
    return found;
}

}  // namespace engine

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniHostBridge::setJavaVM(vm);
    if (JNIEnv* env = engine::JniHostBridge::attachCurrentThread()) {
        // The loading thread sees the app's classes; natively attached threads later will not.
        if (jobject loader = engine::contextLoader(env)) {
            engine::installLoader(env, loader);
            env->DeleteLocalRef(loader);
        }
    }
    return engine::kJniVersion;
}
