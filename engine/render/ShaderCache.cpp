// GLSL ES 1.00 sources of the built-in programs and their cache.
#include "engine/render/ShaderCache.h"

#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

ShaderCache* g_pShaderCache = nullptr;

const char* kTexturedVertex = R"(#version 100
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* kTexturedFragment = R"(#version 100
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

const char* kAlphaTestFragment = R"(#version 100
precision lowp float;
varying vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    if (texel.a <= u_alphaThreshold) discard;
    gl_FragColor = v_color * texel;
}
)";

const char* kColorVertex = R"(#version 100
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_mvp * a_position;
    v_color = a_color;
}
)";

const char* kColorFragment = R"(#version 100
precision lowp float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

const char* kindName(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::PositionTextureColor: return "PositionTextureColor";
        case ShaderKind::PositionColor: return "PositionColor";
        case ShaderKind::PositionTextureColorAlphaTest: return "PositionTextureColorAlphaTest";
    }
    return "?";
}

}  // namespace

ShaderCache* ShaderCache::getInstance() {
    if (!g_pShaderCache) g_pShaderCache = new ShaderCache();
    return g_pShaderCache;
}

void ShaderCache::destroyInstance() {
    if (!g_pShaderCache) return;
    // A pending batch still names a program, and the renderer caches which one is in use.
    Renderer::getInstance()->invalidateState();
    delete g_pShaderCache;
    g_pShaderCache = nullptr;
}

ShaderCache::~ShaderCache() {
    for (auto& entry : m_builtIn) entry.second->release();
    for (auto& entry : m_custom) entry.second->release();
}

const char* ShaderCache::vertexSource(ShaderKind kind) {
    return kind == ShaderKind::PositionColor ? kColorVertex : kTexturedVertex;
}

const char* ShaderCache::fragmentSource(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::PositionTextureColor: return kTexturedFragment;
        case ShaderKind::PositionColor: return kColorFragment;
        case ShaderKind::PositionTextureColorAlphaTest: return kAlphaTestFragment;
    }
    return kColorFragment;
}

GLProgram* ShaderCache::getProgram(ShaderKind kind) {
    auto found = m_builtIn.find(kind);
    if (found != m_builtIn.end()) return found->second;
    if (m_failed.count(kind)) return nullptr;
    GLProgram* program = GLProgram::createWithSources(kindName(kind), vertexSource(kind), fragmentSource(kind));
    if (!program) {
        m_failed.insert(kind);
        return nullptr;
    }
    program->retain();
    m_builtIn[kind] = program;
    return program;
}

void ShaderCache::addProgram(const std::string& key, GLProgram* program) {
    if (!program) return;
    program->retain();
    auto found = m_custom.find(key);
    if (found != m_custom.end()) found->second->release();
    m_custom[key] = program;
}

GLProgram* ShaderCache::programForKey(const std::string& key) const {
    auto found = m_custom.find(key);
    return found == m_custom.end() ? nullptr : found->second;
}

void ShaderCache::reloadAll() {
    for (auto& entry : m_builtIn) entry.second->reload();
    for (auto& entry : m_custom) entry.second->reload();
}

}  // namespace engine
