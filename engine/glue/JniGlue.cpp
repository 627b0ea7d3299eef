// The natives of our engine's Java glue class, org.marivel.engine.EngineGlue (java/ holds its
// source): each converts its Java arguments and calls the start-up glue on the calling thread,
// which is the host's GL thread. Texts cross as UTF-16 through our own conversion, never JNI's
// modified UTF-8, so characters beyond the BMP arrive whole.
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundEngine.h"
#include "engine/base/Log.h"
#include "engine/glue/AppGlue.h"
#include "engine/glue/HostGLContext.h"
#include "engine/host/JniText.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Image.h"
#include "engine/render/SceneRenderer.h"
#include "engine/storage/FileUtils.h"

namespace {

using engine::AppGlue;

// At most one of the two stands for the surface: the context the library made for a desktop
// host, or a view of the one the host made current itself.
std::unique_ptr<engine::HeadlessGLContext> s_pHeadless;
std::unique_ptr<engine::HostGLContext> s_pHostContext;

std::vector<int> intsOf(JNIEnv* env, jintArray array) {
    std::vector<int> out;
    if (!array) return out;
    const jsize n = env->GetArrayLength(array);
    out.resize(static_cast<size_t>(n));
    if (n > 0) env->GetIntArrayRegion(array, 0, n, reinterpret_cast<jint*>(out.data()));
    return out;
}

std::vector<float> floatsOf(JNIEnv* env, jfloatArray array) {
    std::vector<float> out;
    if (!array) return out;
    const jsize n = env->GetArrayLength(array);
    out.resize(static_cast<size_t>(n));
    if (n > 0) env->GetFloatArrayRegion(array, 0, n, out.data());
    return out;
}

// The three arrays of a touch event; a mismatch in length is the view's to report.
struct TouchEvent {
    std::vector<int> ids;
    std::vector<float> xs;
    std::vector<float> ys;
};

TouchEvent touchEventOf(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
    return TouchEvent{intsOf(env, ids), floatsOf(env, xs), floatsOf(env, ys)};
}

}  // namespace

#define GLUE_NATIVE(result, op) extern "C" JNIEXPORT result JNICALL Java_org_marivel_engine_EngineGlue_##op

GLUE_NATIVE(void, nativeInit)(JNIEnv* env, jclass, jstring resourceRoot, jstring writableFolder, jstring locale,
                              jboolean soundDevice) {
    AppGlue& glue = AppGlue::shared();
    glue.setResourceRoot(engine::jstringToUtf8(env, resourceRoot));
    if (!glue.setWritableFolder(engine::jstringToUtf8(env, writableFolder))) {
        engine::log(engine::LogLevel::Warning, "glue: the store could not be opened; it lives in memory only");
    }
    glue.setDeviceLocale(engine::jstringToUtf8(env, locale));
    engine::SoundEngine::init(soundDevice ? engine::SoundBackend::Sdl : engine::SoundBackend::Null);
}

GLUE_NATIVE(void, nativeSetSeed)(JNIEnv*, jclass, jlong seed) { AppGlue::shared().setSeed(static_cast<long>(seed)); }

GLUE_NATIVE(void, nativeSetFixedStep)(JNIEnv*, jclass, jboolean fixed) {
    AppGlue::shared().setFixedStep(fixed != JNI_FALSE);
}

GLUE_NATIVE(void, nativeFixClock)(JNIEnv*, jclass, jlong epochMillis) {
    AppGlue::shared().fixClock(static_cast<int64_t>(epochMillis));
}

GLUE_NATIVE(jstring, nativeGetWritablePath)(JNIEnv* env, jclass) {
    return engine::utf8ToJstring(env, engine::FileUtils::getInstance()->getWritablePath());
}

GLUE_NATIVE(jboolean, nativeCreateHeadlessContext)(JNIEnv*, jclass, jint width, jint height) {
    if (s_pHeadless) {
        engine::log(engine::LogLevel::Warning, "glue: a headless context exists already; kept");
        return s_pHeadless->makeCurrent() ? JNI_TRUE : JNI_FALSE;
    }
    s_pHeadless = engine::HeadlessGLContext::create(width, height);
    return s_pHeadless ? JNI_TRUE : JNI_FALSE;
}

GLUE_NATIVE(void, nativeDestroyHeadlessContext)(JNIEnv*, jclass) {
    if (!s_pHeadless) return;
    AppGlue::shared().surfaceDestroyed();
    s_pHeadless.reset();
}

GLUE_NATIVE(jboolean, nativeSurfaceCreated)(JNIEnv*, jclass) {
    AppGlue& glue = AppGlue::shared();
    if (s_pHeadless) {
        s_pHeadless->makeCurrent();
        return glue.surfaceCreated(s_pHeadless.get()) ? JNI_TRUE : JNI_FALSE;
    }
    // A new surface of the host's is a new context, whatever the old one was.
    s_pHostContext = engine::HostGLContext::fromCurrent();
    if (!s_pHostContext) {
        engine::log(engine::LogLevel::Error, "glue: surface created with no GL context current on this thread; make "
                    "one current, or ask for a headless one first");
        return JNI_FALSE;
    }
    return glue.surfaceCreated(s_pHostContext.get()) ? JNI_TRUE : JNI_FALSE;
}

GLUE_NATIVE(void, nativeSurfaceChanged)(JNIEnv*, jclass, jint width, jint height) {
    if (s_pHostContext) s_pHostContext->setSize(width, height);
    AppGlue::shared().surfaceChanged(width, height);
}

GLUE_NATIVE(jboolean, nativeDrawFrame)(JNIEnv*, jclass) { return AppGlue::shared().drawFrame() ? JNI_TRUE : JNI_FALSE; }

GLUE_NATIVE(void, nativeRequestScreenshot)(JNIEnv* env, jclass, jstring path) {
    AppGlue::shared().requestScreenshot(engine::jstringToUtf8(env, path));
}

GLUE_NATIVE(jintArray, nativeCaptureFrame)(JNIEnv* env, jclass) {
    engine::Image image;
    if (!AppGlue::shared().hasSurface() || !engine::SceneRenderer::getInstance()->captureScreen(image)) return nullptr;
    const int width = image.getWidth(), height = image.getHeight();
    std::vector<jint> argb(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const engine::Color4B p = image.getPixel(x, y);
            argb[static_cast<size_t>(y) * width + x] =
                static_cast<jint>((static_cast<uint32_t>(p.a) << 24) | (static_cast<uint32_t>(p.r) << 16) |
                                  (static_cast<uint32_t>(p.g) << 8) | p.b);
        }
    }
    jintArray out = env->NewIntArray(static_cast<jsize>(argb.size()));
    if (out) env->SetIntArrayRegion(out, 0, static_cast<jsize>(argb.size()), argb.data());
    return out;
}

GLUE_NATIVE(void, nativeTouchesBegin)(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    TouchEvent e = touchEventOf(env, ids, xs, ys);
    AppGlue::shared().touchesBegin(e.ids, e.xs, e.ys);
}

GLUE_NATIVE(void, nativeTouchesMove)(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    TouchEvent e = touchEventOf(env, ids, xs, ys);
    AppGlue::shared().touchesMove(e.ids, e.xs, e.ys);
}

GLUE_NATIVE(void, nativeTouchesEnd)(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    TouchEvent e = touchEventOf(env, ids, xs, ys);
    AppGlue::shared().touchesEnd(e.ids, e.xs, e.ys);
}

GLUE_NATIVE(void, nativeTouchesCancel)(JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    TouchEvent e = touchEventOf(env, ids, xs, ys);
    AppGlue::shared().touchesCancel(e.ids, e.xs, e.ys);
}

GLUE_NATIVE(jboolean, nativeKeyDown)(JNIEnv*, jclass, jint keyCode) {
    return AppGlue::shared().androidKeyDown(keyCode) ? JNI_TRUE : JNI_FALSE;
}

GLUE_NATIVE(void, nativePause)(JNIEnv*, jclass) { AppGlue::shared().pause(); }
GLUE_NATIVE(void, nativeResume)(JNIEnv*, jclass) { AppGlue::shared().resume(); }

GLUE_NATIVE(void, nativeEnd)(JNIEnv*, jclass) {
    AppGlue::shared().end();
    s_pHeadless.reset();
    s_pHostContext.reset();
}
