// A GL ES 2 texture made from a picture or raw RGBA8 pixels, with premultiplied alpha.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    // GL enums: GL_LINEAR / GL_NEAREST filters, GL_CLAMP_TO_EDGE / GL_REPEAT / GL_MIRRORED_REPEAT wraps.
    struct TexParams {
        unsigned int minFilter;
        unsigned int magFilter;
        unsigned int wrapS;
        unsigned int wrapT;
    };

    // Autoreleased; null, with one log line, when the pixels cannot become a texture (no current
    // context, empty picture, larger than the driver's limit). Linear filters and clamp-to-edge
    // by default, so a texture rectangle larger than the picture shows its edge colour.
    static Texture2D* createWithImage(const Image& image);
    // Rows top to bottom; straight alpha is premultiplied before upload.
    static Texture2D* createWithData(const uint8_t* rgba, int width, int height, bool premultiplied);
    ~Texture2D() override;

    // GL ES 2 samples a non-power-of-two texture only with clamp-to-edge and no mipmaps, so
    // repeat on such a texture is refused with one log line and that axis stays clamped.
    void setTexParameters(const TexParams& params);
    void setRepeat(bool repeat);
    void setAntiAliasTexParameters();   // linear filters
    void setAliasTexParameters();       // nearest filters, for pixel-exact tiles
    const TexParams& getTexParameters() const { return m_params; }

    // Replaces a part of the pixels (premultiplied RGBA8, rows top to bottom), e.g. a glyph page.
    bool updateWithData(const uint8_t* rgba, int x, int y, int width, int height);

    // Where the pixels come from when the context is lost and a new one made: the picture file
    // (the cache names it for textures it loaded from files; no copy is kept then), or else a
    // copy of the pixels kept from the upload and every update.
    void setSourceFile(const std::string& path);
    const std::string& getSourceFile() const { return m_sSourceFile; }
    // Replaces the kept copy (premultiplied RGBA8 of the whole texture, in upload row order):
    // what a render target drew, read back while its context was still current.
    void keepPixels(std::vector<uint8_t> rgba);
    // The current context is new and every old name is gone: each live texture forgets its name
    // and uploads again from its source, with its parameters. Main thread only.
    static void reloadAll();
    static size_t getLiveCount();

    unsigned int getName() const { return m_uName; }
    int getPixelsWide() const { return m_nWidth; }
    int getPixelsHigh() const { return m_nHeight; }
    Size getContentSize() const { return Size(static_cast<float>(m_nWidth), static_cast<float>(m_nHeight)); }
    bool hasPremultipliedAlpha() const { return true; }
    bool isPowerOfTwo() const;

private:
    Texture2D() = default;
    bool initWithPixels(const uint8_t* rgbaPremultiplied, int width, int height);
    bool upload(const uint8_t* rgbaPremultiplied, int width, int height);
    void applyParams();

    unsigned int m_uName = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    TexParams m_params{0x2601 /*GL_LINEAR*/, 0x2601, 0x812F /*GL_CLAMP_TO_EDGE*/, 0x812F};
    std::string m_sSourceFile;
    std::vector<uint8_t> m_keptPixels;  // empty when the source is a file
};

}  // namespace engine
