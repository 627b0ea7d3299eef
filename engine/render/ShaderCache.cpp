// The built-in programs, compiled on first use, and the custom ones by name.
#include "engine/render/ShaderCache.h"

#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderSources.h"

namespace engine {

namespace {

// Hands out shader programs from two maps, one keyed by built-in kind and filled on demand, the
// other keyed by name and filled by callers. Each map entry owns one reference, which the
// destructor gives back. Kinds that failed to build are remembered separately, so a lookup has
// three outcomes: cached, known to fail, or built now.
ShaderCache* g_pShaderCache = nullptr;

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
    // Both textured kinds share one vertex shader; they differ only in the fragment stage.
    return kind == ShaderKind::PositionColor ? shader_sources::kColorVertex : shader_sources::kTexturedVertex;
}

const char* ShaderCache::fragmentSource(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::PositionTextureColor: return shader_sources::kTexturedFragment;
        case ShaderKind::PositionColor: return shader_sources::kColorFragment;
        case ShaderKind::PositionTextureColorAlphaTest: return shader_sources::kAlphaTestFragment;
    }
    return shader_sources::kColorFragment;
}

GLProgram* ShaderCache::getProgram(ShaderKind kind) {
    auto found = m_builtIn.find(kind);
    if (found != m_builtIn.end()) return found->second;
    // Without this check a broken shader would be compiled again on each request, possibly many
    // times a frame.
    if (m_failed.count(kind)) return nullptr;
    GLProgram* program = GLProgram::createWithSources(kindName(kind), vertexSource(kind), fragmentSource(kind));
    if (!program) {
        m_failed.insert(kind);
        return nullptr;
    }
    // This reference belongs to the map; callers get a borrowed pointer and must retain it to keep
    // it past destroyInstance.
    program->retain();
    m_builtIn[kind] = program;
    return program;
}

void ShaderCache::addProgram(const std::string& key, GLProgram* program) {
    if (!program) return;
    // Retaining before the old entry is released makes adding the same program under its own key
    // harmless: a count of 1 goes to 2 and back to 1, never to 0.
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
    // The program objects stay the same, so pointers handed out earlier remain valid.
    for (auto& entry : m_builtIn) entry.second->reload();
    for (auto& entry : m_custom) entry.second->reload();
}

}  // namespace engine
