// The engine's built-in programs, compiled on first use and kept for the context's life.
#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

class GLProgram;

enum class ShaderKind {
    PositionTextureColor,            // sprites, labels: texture × vertex colour
    PositionColor,                   // draw nodes, colour layers
    PositionTextureColorAlphaTest,   // stencil masks: drops texels at or under u_alphaThreshold
};

class ShaderCache {
public:
    static ShaderCache* getInstance();
    // Releases every program (call with the old context current, before it goes).
    static void destroyInstance();

    // Null when the built-in program does not build; that is logged once, later calls stay quiet.
    GLProgram* getProgram(ShaderKind kind);
    // Custom programs by name (retained).
    void addProgram(const std::string& key, GLProgram* program);
    GLProgram* programForKey(const std::string& key) const;

    // The current context is new: every program, built-in and custom, builds again in place.
    void reloadAll();

    static const char* vertexSource(ShaderKind kind);
    static const char* fragmentSource(ShaderKind kind);

private:
    ShaderCache() = default;
    ~ShaderCache();

    std::map<ShaderKind, GLProgram*> m_builtIn;
    std::set<ShaderKind> m_failed;
    std::map<std::string, GLProgram*> m_custom;
};

}  // namespace engine
