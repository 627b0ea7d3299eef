// Uploads premultiplied RGBA8 pixels and keeps sampling within what GL ES 2 allows.
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <unordered_set>
#include <cstring>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/render/GlHeapMeter.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

bool allOpaque(const uint8_t* rgba, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i) {
        if (rgba[i * 4 + 3] != 255) return false;
    }
    return true;
}

// Whether every pixel is the first one's colour, which it then gives.
bool allOneColor(const uint8_t* rgba, size_t pixels, Color4B* color) {
    if (pixels == 0) return false;
    for (size_t i = 1; i < pixels; ++i) {
        if (std::memcmp(rgba, rgba + i * 4, 4) != 0) return false;
    }
    *color = Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
    return true;
}

// Uploads keep whatever texture the renderer has bound, so its bind cache stays true.
class BindingKeeper {
public:
    BindingKeeper() { glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_nPrevious); }
    ~BindingKeeper() { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(m_nPrevious)); }

private:
    GLint m_nPrevious = 0;
};

// Every texture with a GL name, so a new context can have them all again.
std::unordered_set<Texture2D*>& liveTextures() {
    static auto* s_live = new std::unordered_set<Texture2D*>();
    return *s_live;
}

}  // namespace

Texture2D* Texture2D::createWithImage(const Image& image) {
    if (image.isEmpty()) {
        log(LogLevel::Error, "Texture2D: refused an empty picture");
        return nullptr;
    }
    auto* texture = new Texture2D();
    if (!texture->initWithPixels(image.getPixels().data(), image.getWidth(), image.getHeight())) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithData(const uint8_t* rgba, int width, int height, bool premultiplied) {
    Image image;
    if (!image.initWithRawData(rgba, width, height, premultiplied)) return nullptr;
    return createWithImage(image);
}

bool Texture2D::initWithPixels(const uint8_t* pixels, int width, int height) {
    if (!upload(pixels, width, height)) return false;
    m_keptPixels.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    liveTextures().insert(this);
    return true;
}

bool Texture2D::upload(const uint8_t* pixels, int width, int height) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize <= 0) {
        log(LogLevel::Error, "Texture2D: no current GL context");
        return false;
    }
    if (width > maxSize || height > maxSize) {
        log(LogLevel::Error, "Texture2D: %dx%d is past the driver's limit of %d", width, height, maxSize);
        return false;
    }
    BindingKeeper keeper;
    GlHeapMeter meter;
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenTextures(1, &m_uName);
    glBindTexture(GL_TEXTURE_2D, m_uName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's first row is the bottom one; texture coordinates follow suit (v = 0 at the top row of
    // the picture maps to t = 0), so pictures go up as they are and quads use v down the picture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (glGetError() != GL_NO_ERROR) {
        log(LogLevel::Error, "Texture2D: the driver refused %dx%d pixels", width, height);
        glDeleteTextures(1, &m_uName);
        m_uName = 0;
        return false;
    }
    m_nWidth = width;
    m_nHeight = height;
    applyParams();
    const size_t count = static_cast<size_t>(width) * height;
    Renderer::getInstance()->setTextureOpaque(m_uName, allOpaque(pixels, count));
    Color4B texel;
    const bool solid = allOneColor(pixels, count, &texel);
    Renderer::getInstance()->setTextureSolidColor(m_uName, solid, texel);
    return true;
}

void Texture2D::setSourceFile(const std::string& path) {
    m_sSourceFile = path;
    if (path.empty()) return;
    std::vector<uint8_t>().swap(m_keptPixels);
}

void Texture2D::keepPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != static_cast<size_t>(m_nWidth) * m_nHeight * 4) {
        log(LogLevel::Error, "Texture2D: %zu bytes kept for a %dx%d texture; refused", rgba.size(), m_nWidth, m_nHeight);
        return;
    }
    m_sSourceFile.clear();
    m_keptPixels = std::move(rgba);
}

size_t Texture2D::getLiveCount() { return liveTextures().size(); }

void Texture2D::reloadAll() {
    size_t reloaded = 0, failed = 0;
    for (Texture2D* texture : liveTextures()) {
        // The old name belonged to the lost context; deleting it now could hit a new object.
        texture->m_uName = 0;
        const int width = texture->m_nWidth, height = texture->m_nHeight;
        bool ok = false;
        if (!texture->m_sSourceFile.empty()) {
            Image image;
            // A file that changed size since would not fit the sprites cut from it.
            ok = image.initWithFile(texture->m_sSourceFile) && image.getWidth() == width &&
                 image.getHeight() == height && texture->upload(image.getPixels().data(), width, height);
        } else if (texture->m_keptPixels.size() == static_cast<size_t>(width) * height * 4) {
            ok = texture->upload(texture->m_keptPixels.data(), width, height);
        }
        if (ok) {
            ++reloaded;
        } else {
            ++failed;
            log(LogLevel::Error, "Texture2D: %dx%d texture %s could not be made again; it draws untextured", width,
                height, texture->m_sSourceFile.empty() ? "(kept pixels)" : texture->m_sSourceFile.c_str());
        }
    }
    log(LogLevel::Info, "Texture2D: %zu textures made again on the new context (%zu failed)", reloaded, failed);
}

Texture2D::~Texture2D() {
    liveTextures().erase(this);
    if (!m_uName) return;
    // A batch still waiting to draw with this name must go out first.
    Renderer::getInstance()->onTextureDeleted(m_uName);
    glDeleteTextures(1, &m_uName);
}

bool Texture2D::isPowerOfTwo() const { return powerOfTwo(m_nWidth) && powerOfTwo(m_nHeight); }

void Texture2D::setTexParameters(const TexParams& params) {
    m_params = params;
    if (!isPowerOfTwo() && (params.wrapS != GL_CLAMP_TO_EDGE || params.wrapT != GL_CLAMP_TO_EDGE)) {
        log(LogLevel::Warning, "Texture2D: repeat refused on a %dx%d texture (not a power of two); kept clamped",
            m_nWidth, m_nHeight);
        m_params.wrapS = m_params.wrapT = GL_CLAMP_TO_EDGE;
    }
    // Without mipmaps only the base filters are complete.
    if (m_params.minFilter != GL_NEAREST) m_params.minFilter = GL_LINEAR;
    if (m_params.magFilter != GL_NEAREST) m_params.magFilter = GL_LINEAR;
    applyParams();
}

void Texture2D::setRepeat(bool repeat) {
    TexParams params = m_params;
    params.wrapS = params.wrapT = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    setTexParameters(params);
}

void Texture2D::setAntiAliasTexParameters() {
    TexParams params = m_params;
    params.minFilter = params.magFilter = GL_LINEAR;
    setTexParameters(params);
}

void Texture2D::setAliasTexParameters() {
    TexParams params = m_params;
    params.minFilter = params.magFilter = GL_NEAREST;
    setTexParameters(params);
}

void Texture2D::applyParams() {
    if (!m_uName) return;
    Renderer::getInstance()->flushIfUsing(m_uName);  // a pending batch samples with the old parameters
    BindingKeeper keeper;
    glBindTexture(GL_TEXTURE_2D, m_uName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(m_params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(m_params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(m_params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(m_params.wrapT));
}

bool Texture2D::updateWithData(const uint8_t* rgba, int x, int y, int width, int height) {
    if (!m_uName || !rgba || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > m_nWidth ||
        y + height > m_nHeight) {
        log(LogLevel::Error, "Texture2D: refused an update of %dx%d at %d,%d on a %dx%d texture", width, height, x, y,
            m_nWidth, m_nHeight);
        return false;
    }
    Renderer::getInstance()->flushIfUsing(m_uName);
    BindingKeeper keeper;
    GlHeapMeter meter;
    glBindTexture(GL_TEXTURE_2D, m_uName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (!m_keptPixels.empty()) {
        for (int row = 0; row < height; ++row) {
            const uint8_t* from = rgba + static_cast<size_t>(row) * width * 4;
            std::copy(from, from + static_cast<size_t>(width) * 4,
                      m_keptPixels.begin() + (static_cast<size_t>(y + row) * m_nWidth + x) * 4);
        }
    }
    // Opaque pixels cannot make the rest opaque, but translucent ones end the texture's opacity.
    const size_t count = static_cast<size_t>(width) * height;
    if (!allOpaque(rgba, count)) Renderer::getInstance()->setTextureOpaque(m_uName, false);
    // Still solid only when the new pixels are the texture's one colour.
    Color4B texel, update;
    if (Renderer::getInstance()->getTextureSolidColor(m_uName, &texel) &&
        !(allOneColor(rgba, count, &update) && update == texel))
        Renderer::getInstance()->setTextureSolidColor(m_uName, false);
    return true;
}

}  // namespace engine
