// A node that draws other nodes into its own texture (an offscreen framebuffer) and can save it.
//
//     RenderTexture* rt = RenderTexture::create(256, 256);
//     rt->beginWithClear(0, 0, 0, 0);
//     someNode->visit();              // any node, in the texture's own point space
//     rt->end();
//     rt->saveToFile("shot.png", RenderTexture::ImageFormat::Png);
//
// begin/end pairs nest across render textures (one drawn inside another's begin/end); each end
// returns to the target, projection and scissor that were in force at its begin. A clipping
// node's mask on screen does not reach into the texture; clipping nodes drawn inside the texture
// clip there only when no clipping node is open around the begin (the stencil levels are shared).
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Image;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    enum class ImageFormat { Png, Jpeg };

    // Width and height in points; the texture has them times the content scale factor in pixels
    // (RGBA8, with a stencil buffer where the driver gives one, so clipping nodes work inside).
    // Autoreleased; null, with one log line, for an empty or oversized size or without a GL
    // context.
    static RenderTexture* create(float width, float height);
    ~RenderTexture() override;

    // Draws that follow go into the texture until end(). False (logged) when this texture is
    // already being drawn into.
    bool begin();
    // Straight-alpha colour, 0..1.
    bool beginWithClear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return m_bDrawing; }
    // Clears the whole texture to the colour (its own begin/end around it).
    void clear(float r, float g, float b, float a);

    // The pixels (rows top to bottom, premultiplied); null when they cannot be read.
    std::unique_ptr<Image> newImage();
    // A bare file name, resolved inside the writable folder; any name that would leave it
    // (absolute, "..", a sub-folder) is refused with one log line. JPEG is opaque (the picture as
    // over black).
    bool saveToFile(const std::string& name, ImageFormat format = ImageFormat::Png);  // written whole, then renamed into place

    // The running scene drawn at window size, saved like saveToFile with the format told by the
    // name's extension (.jpg/.jpeg: JPEG, otherwise PNG). False without a running scene.
    static bool screenshot(const std::string& fileName);

    // A lost context takes the drawn pixels with it, and nothing else holds them. While the old
    // context is still current (the host's pause, a surface going away), every render texture
    // drawn into since the last save keeps its pixels in its texture; once a new context is
    // current and the textures are made again, every render texture gets its framebuffer back.
    static void saveAllContents();
    static void recreateAll();

    Texture2D* getTexture() const { return m_pTexture; }
    // The child sprite that shows the texture upright over the node's content size (GL fills a
    // framebuffer from the bottom row up, so it is flipped vertically); visiting this node draws
    // it. Do not draw it into its own texture.
    Sprite* getSprite() const { return m_pSprite; }
    int getPixelsWide() const { return m_nPixelsWide; }
    int getPixelsHigh() const { return m_nPixelsHigh; }
    bool hasStencil() const { return m_uDepthStencil != 0; }

protected:
    RenderTexture() = default;
    bool initWithSize(float width, float height);
    // The framebuffer and stencil over the texture; false (logged) when the driver refuses.
    bool createFramebuffer();
    // Keeps the drawn pixels in the texture when they changed since the last save.
    bool saveContent();

private:
    Texture2D* m_pTexture = nullptr;    // retained
    Sprite* m_pSprite = nullptr;        // a child, retained as one
    unsigned int m_uFramebuffer = 0;
    unsigned int m_uDepthStencil = 0;   // renderbuffer, 0 when the driver gave none
    int m_nPixelsWide = 0;
    int m_nPixelsHigh = 0;
    bool m_bDrawing = false;
    bool m_bStencilWasOn = false;       // the screen's stencil test, off while drawing in here
    bool m_bDrawnSinceSave = false;     // the texture's kept pixels are stale
};

}  // namespace engine
