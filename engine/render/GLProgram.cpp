// Compiles and links shaders; a broken shader becomes a null program and a log line, never a crash.
#include "engine/render/GLProgram.h"

#include <GLES2/gl2.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/render/GlHeapMeter.h"

namespace engine {

namespace {

// Driver logs can span several lines. Every CR or LF becomes a space and trailing spaces are cut,
// so "bad token\n" comes back as "bad token" and a message fills a single log line.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Returns a shader name the caller must delete, or 0 with the reason in *error. A shader that
// fails to compile is deleted here, so on 0 there is nothing left to free.
GLuint compile(GLenum stage, const char* source, std::string* error) {
    GLuint shader = glCreateShader(stage);
    if (!shader) {
        *error = "no shader object (no current context?)";
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) glGetShaderInfoLog(shader, length, nullptr, text.data());
    // The reported length counts the terminating NUL: for "oops" it is 5, the buffer holds 5
    // chars, and the cut at the first NUL leaves 4.
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + oneLine(text);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GLProgram* GLProgram::createWithSources(const std::string& name, const char* vertexSource,
                                        const char* fragmentSource) {
    auto* program = new GLProgram();
    if (!program->init(name, vertexSource, fragmentSource)) {
        program->release();
        return nullptr;
    }
    program->autorelease();
    return program;
}

// Runs for a new program and again from reload(). m_uProgram is nonzero afterwards only on
// success: a compile failure returns before it is assigned and a link failure sets it back to 0.
bool GLProgram::init(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    m_sName = name;
    // reload() passes the members' own buffers. The pointer test skips assigning a string from
    // itself, and a null source is stored as empty text.
    if (vertexSource != m_sVertexSource.c_str()) m_sVertexSource = vertexSource ? vertexSource : "";
    if (fragmentSource != m_sFragmentSource.c_str()) m_sFragmentSource = fragmentSource ? fragmentSource : "";
    std::string error;
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource ? vertexSource : "", &error);
    // The fragment stage is tried only once the vertex stage has compiled, so error holds the
    // message of the first stage that failed.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource ? fragmentSource : "", &error) : 0;
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        log(LogLevel::Error, "GLProgram '%s': %s", name.c_str(), error.c_str());
        return false;
    }
    m_uProgram = glCreateProgram();
    glAttachShader(m_uProgram, vertex);
    glAttachShader(m_uProgram, fragment);
    // Attribute bindings take effect at the next link, so these calls must stay ahead of
    // glLinkProgram.
    glBindAttribLocation(m_uProgram, kAttribPosition, "a_position");
    glBindAttribLocation(m_uProgram, kAttribTexCoord, "a_texCoord");
    glBindAttribLocation(m_uProgram, kAttribColor, "a_color");
    GlHeapMeter meter;
    glLinkProgram(m_uProgram);
    // Deleting an attached shader only marks it; GL frees it when the program goes, so the success
    // and failure paths below need no shader clean-up.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_uProgram, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(m_uProgram, GL_INFO_LOG_LENGTH, &length);
        std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
        if (length > 0) glGetProgramInfoLog(m_uProgram, length, nullptr, text.data());
        text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
        log(LogLevel::Error, "GLProgram '%s': link: %s", name.c_str(), oneLine(text).c_str());
        glDeleteProgram(m_uProgram);
        m_uProgram = 0;
        return false;
    }
    // A uniform the program does not declare, or that the linker dropped as unused, gets -1, which
    // the setters take as nothing to do.
    m_nProjection = glGetUniformLocation(m_uProgram, kUniformProjection);
    m_nTexture = glGetUniformLocation(m_uProgram, kUniformTexture);
    m_nAlphaThreshold = glGetUniformLocation(m_uProgram, kUniformAlphaThreshold);
    if (m_nTexture >= 0) {
        // Building a program mid-frame must not change the one the renderer believes is in use.
        GLint previous = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
        glUseProgram(m_uProgram);
        glUniform1i(m_nTexture, 0);
        glUseProgram(static_cast<GLuint>(previous));
    }
    return true;
}

// When the build fails the object survives with program 0 and locations of -1: the setters return
// early and use() binds no program. The sources are kept, so a later reload() can try again.
bool GLProgram::reload() {
    m_uProgram = 0;   // the lost context's; deleting it could hit a new object
    m_nProjection = m_nTexture = m_nAlphaThreshold = -1;
    // A freshly linked program has its uniforms at zero, so the remembered values must be
    // forgotten too, or the setters would skip uploads the new program needs.
    m_uProjectionSerial = 0;
    m_fAlphaThreshold = -1.f;
    return init(m_sName, m_sVertexSource.c_str(), m_sFragmentSource.c_str());
}

GLProgram::~GLProgram() {
    if (m_uProgram) glDeleteProgram(m_uProgram);
}

void GLProgram::use() { glUseProgram(m_uProgram); }

// glUniform calls write to the program in use, so call use() first. The serial stands for the
// matrix contents: a changed matrix under an unchanged serial is not uploaded, and 0 is reserved
// for "never set".
void GLProgram::setProjection(const float* matrix16, unsigned int serial) {
    if (m_nProjection < 0 || serial == m_uProjectionSerial) return;
    glUniformMatrix4fv(m_nProjection, 1, GL_FALSE, matrix16);
    m_uProjectionSerial = serial;
}

// The cache starts at -1, so a first threshold of 0 still differs and is uploaded; repeating the
// same value costs no GL call.
void GLProgram::setAlphaThreshold(float threshold) {
    if (m_nAlphaThreshold < 0 || threshold == m_fAlphaThreshold) return;
    glUniform1f(m_nAlphaThreshold, threshold);
    m_fAlphaThreshold = threshold;
}

int GLProgram::getUniformLocation(const char* name) const {
    return m_uProgram ? glGetUniformLocation(m_uProgram, name) : -1;
}

}  // namespace engine
