// A picture in memory as RGBA8 with premultiplied alpha, rows top to bottom; PNG and JPEG in and out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

class Image {
public:
    enum class Format { Unknown, Png, Jpeg };

    // Decoding refuses pictures past these, before allocating their pixels.
    static constexpr int kMaxDimension = 4096;
    static constexpr size_t kMaxDecodedBytes = 64u * 1024u * 1024u;
    static constexpr size_t kMaxFileBytes = 64u * 1024u * 1024u;

    Image() = default;

    // A damaged, truncated, unknown or oversized picture is refused with one log line, and the
    // image stays empty. Safe on any thread (no GL, no engine objects).
    bool initWithFile(const std::string& path);
    // The format is told by the first bytes; `what` names the source in the log line.
    bool initWithData(const uint8_t* data, size_t length, const std::string& what = "data");
    // Raw RGBA8 rows top to bottom; straight alpha is premultiplied on the way in.
    bool initWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied);

    // PNG or JPEG by the file's extension (.png, .jpg, .jpeg). PNG keeps alpha (written straight);
    // JPEG is opaque: the picture as it would show over black. False, with a log line, on failure.
    bool saveToFile(const std::string& path) const;
    bool saveToPng(const std::string& path) const;
    bool saveToJpeg(const std::string& path, int quality = 90) const;

    bool isEmpty() const { return m_pixels.empty(); }
    int getWidth() const { return m_nWidth; }
    int getHeight() const { return m_nHeight; }
    const std::vector<uint8_t>& getPixels() const { return m_pixels; }
    std::vector<uint8_t>& getPixels() { return m_pixels; }
    // The premultiplied RGBA of one pixel, y counted from the top row; transparent outside.
    Color4B getPixel(int x, int y) const;
    static Format detectFormat(const uint8_t* data, size_t length);

    // Flips the rows (GL reads bottom row first).
    void flipVertically();

private:
    bool decodePng(const uint8_t* data, size_t length, const std::string& what);
    bool decodeJpeg(const uint8_t* data, size_t length, const std::string& what);

    std::vector<uint8_t> m_pixels;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

}  // namespace engine
