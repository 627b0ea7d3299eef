// The floor of a start on this GL: a bare program that does only the GL work of the runner's
// first home frame, one step after the other, with nothing of the game around it. It opens
// Mesa's surfaceless display, takes the runner's configuration and a pbuffer of the same size
// (and the same llvmpipe threads), builds the engine's colour and textured programs from their
// very sources, and draws what that frame draws in its three GL states: an opaque colour quad
// with blending off, a translucent colour quad and a translucent textured quad (premultiplied
// blending, a linear clamped texture), each by the runner's index and vertex layout; then it
// finishes. No store, no resources, no text, no second thread. Its timeline is the runner's
// (see engine/base/StartTimeline), so the start-up benchmark reads both the same way.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "desktop/RasterThreads.h"
#include "engine/base/StartTimeline.h"
#include "engine/render/ShaderSources.h"

namespace {

struct Vertex {
    float x, y, u, v;
    unsigned char rgba[4];
};

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint link(const char* vertex, const char* fragment) {
    GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, vertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glBindAttribLocation(program, 2, "a_color");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? program : 0;
}

void drawQuad(GLuint program, unsigned char alpha) {
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const unsigned char a = alpha;
    const Vertex quad[4] = {{-1, -1, 0, 1, {a, a, a, a}}, {1, -1, 1, 1, {a, a, a, a}},
                            {-1, 1, 0, 0, {a, a, a, a}}, {1, 1, 1, 0, {a, a, a, a}}};
    const unsigned short indices[6] = {0, 1, 2, 2, 1, 3};
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "u_mvp"), 1, GL_FALSE, kIdentity);
    const GLint texture = glGetUniformLocation(program, "u_texture");
    if (texture >= 0) glUniform1i(texture, 0);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof indices, indices, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    engine::StartTimeline::mark("main");
    int width = 405, height = 720;
    if (argc > 2 && std::strcmp(argv[1], "--size") == 0) std::sscanf(argv[2], "%dx%d", &width, &height);
    desktop::RasterThreads::apply(width, height);

    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay display = getPlatformDisplay
                             ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                             : EGL_NO_DISPLAY;
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        std::fprintf(stderr, "floor: no EGL display\n");
        return 1;
    }
    engine::StartTimeline::mark("gl-driver");
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                       EGL_STENCIL_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    if (eglChooseConfig(display, configAttributes, &config, 1, &count) && count > 0) {
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
        surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    }
    if (context == EGL_NO_CONTEXT || surface == EGL_NO_SURFACE || !eglMakeCurrent(display, surface, surface, context)) {
        std::fprintf(stderr, "floor: no GL ES 2 context on a pbuffer\n");
        return 1;
    }
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    glViewport(0, 0, width, height);
    engine::StartTimeline::mark("context");

    const GLuint colour = link(engine::shader_sources::kColorVertex, engine::shader_sources::kColorFragment);
    const GLuint textured = link(engine::shader_sources::kTexturedVertex, engine::shader_sources::kTexturedFragment);
    if (!colour || !textured) {
        std::fprintf(stderr, "floor: the engine's programs do not link\n");
        return 1;
    }
    engine::StartTimeline::mark("programs");

    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
    unsigned char texels[16 * 4];
    std::memset(texels, 255, sizeof texels);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_BLEND);
    drawQuad(colour, 255);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawQuad(colour, 128);
    drawQuad(textured, 128);
    engine::StartTimeline::mark("frame-submitted");
    glFinish();
    engine::StartTimeline::mark("frame-finished");
    std::printf("floor: start timeline (monotonic µs): %s\n", engine::StartTimeline::describe().c_str());
    std::fflush(stdout);
    return 0;
}
