// A linked GL ES 2 program with the engine's fixed attribute slots and common uniforms.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class GLProgram : public Ref {
public:
    // Attribute slots bound before linking, the same in every program.
    static constexpr unsigned int kAttribPosition = 0;   // vec2 in design points
    static constexpr unsigned int kAttribTexCoord = 1;   // vec2
    static constexpr unsigned int kAttribColor = 2;      // 4 normalised bytes, premultiplied
    // Uniform names the renderer fills when a program declares them.
    static constexpr const char* kUniformProjection = "u_mvp";
    static constexpr const char* kUniformTexture = "u_texture";
    static constexpr const char* kUniformAlphaThreshold = "u_alphaThreshold";

    // Autoreleased; null when a stage fails to compile or the program fails to link, with the
    // driver's log in one line. `#version 100` sources only (GL ES 2).
    static GLProgram* createWithSources(const std::string& name, const char* vertexSource,
                                        const char* fragmentSource);
    ~GLProgram() override;

    void use();
    // Sets the projection (column-major 4x4) if it changed since the program last saw it.
    void setProjection(const float* matrix16, unsigned int serial);
    void setAlphaThreshold(float threshold);
    int getUniformLocation(const char* name) const;

    // The current context is new: forgets the old name and builds the program again from its
    // sources, in place, so whoever holds it keeps it. False (logged) when it no longer builds.
    bool reload();

    unsigned int getProgram() const { return m_uProgram; }
    const std::string& getName() const { return m_sName; }

private:
    GLProgram() = default;
    bool init(const std::string& name, const char* vertexSource, const char* fragmentSource);

    std::string m_sName;
    std::string m_sVertexSource;
    std::string m_sFragmentSource;
    unsigned int m_uProgram = 0;
    int m_nProjection = -1;
    int m_nTexture = -1;
    int m_nAlphaThreshold = -1;
    unsigned int m_uProjectionSerial = 0;   // 0: never set
    float m_fAlphaThreshold = -1.f;
};

}  // namespace engine
