// Offscreen drawing: a framebuffer object over a texture, entered through the renderer's targets.
#include "engine/scene/RenderTexture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

// Lets a node draw into its own texture, by putting a framebuffer over that texture and pushing it
// as the renderer's target between begin and end. Creation makes the texture, then the
// framebuffer, then clears it and adds a flipped child sprite to show the result. Clearing,
// reading back and screenshots share the same begin/end pair. A set of live objects lets drawn
// pixels be copied out before a context is lost and framebuffers be rebuilt afterwards.
bool hasExtension(const char* name) {
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!all) return false;
    size_t length = std::strlen(name);
    // A hit counts only as a whole word of the space-separated list, because one extension name
    // can be the beginning of another; after a partial hit the search moves on past it.
    for (const char* p = std::strstr(all, name); p; p = std::strstr(p + length, name))
        if ((p == all || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0')) return true;
    return false;
}

// Only the text is folded, and only its ASCII letters, so the suffix must be given in lower case:
// "A.JPG" ends with ".jpg", but nothing matches a suffix of ".JPG".
bool endsWithNoCase(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char c = text[text.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

// Creating the framebuffer must not disturb the bindings the renderer relies on.
class FramebufferKeeper {
public:
    // Saves both bindings when constructed and restores them when destroyed, which covers each
    // return path of createFramebuffer.
    FramebufferKeeper() {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_nFramebuffer);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &m_nRenderbuffer);
    }
    ~FramebufferKeeper() {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_nFramebuffer));
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(m_nRenderbuffer));
    }

private:
    GLint m_nFramebuffer = 0;
    GLint m_nRenderbuffer = 0;
};

// Holds plain pointers without retaining them: initWithSize adds an object once its framebuffer
// exists, and the destructor takes it out. The set itself is never deleted, so it is still usable
// by objects destroyed during program exit.
std::unordered_set<RenderTexture*>& liveTargets() {
    static auto* s_live = new std::unordered_set<RenderTexture*>();
    return *s_live;
}

}  // namespace

RenderTexture* RenderTexture::create(float width, float height) {
    auto* rt = new RenderTexture();
    if (!rt->initWithSize(width, height)) {
        delete rt;
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

// The order matters. An open pass is ended first, because saveContent does nothing while drawing,
// and the framebuffer is deleted only after saving, because the pixels are read through it.
// Objects whose initialisation failed come here too, hence the checks for zero names.
RenderTexture::~RenderTexture() {
    liveTargets().erase(this);
    if (m_bDrawing) {
        log(LogLevel::Error, "RenderTexture: released between begin and end; ending it");
        end();
    }
    // Its texture may live on in sprites (a masked picture) and must survive a lost context.
    saveContent();
    // end() flushed whatever was drawn into it, so no pending batch targets the framebuffer.
    if (m_uFramebuffer) glDeleteFramebuffers(1, &m_uFramebuffer);
    if (m_uDepthStencil) glDeleteRenderbuffers(1, &m_uDepthStencil);
    safeRelease(m_pTexture);
}

bool RenderTexture::initWithSize(float width, float height) {
    if (!Node::init()) return false;
    float scale = Director::getInstance()->getContentScaleFactor();
    if (!(scale > 0.f)) scale = 1.f;
    float pw = width * scale;
    float ph = height * scale;
    // The test is negated so that a NaN size fails as well. At scale 2, a width of 0.4 points is
    // 0.8 pixels and is refused, while 0.5 points is exactly one pixel and passes.
    if (!(pw >= 1.f && ph >= 1.f && pw <= Image::kMaxDimension && ph <= Image::kMaxDimension)) {
        log(LogLevel::Error, "RenderTexture: refused a size of %gx%g points", width, height);
        return false;
    }
    m_nPixelsWide = static_cast<int>(std::lround(pw));
    m_nPixelsHigh = static_cast<int>(std::lround(ph));

    // The cast comes first so that the product is worked out in size_t; 256 by 128 pixels take
    // 131072 bytes.
    std::vector<uint8_t> transparent(static_cast<size_t>(m_nPixelsWide) * m_nPixelsHigh * 4, 0);
    Texture2D* texture = Texture2D::createWithData(transparent.data(), m_nPixelsWide, m_nPixelsHigh, true);
    if (!texture) return false;   // Texture2D said why
    assignRetained(m_pTexture, texture);

    if (!createFramebuffer()) return false;
    liveTargets().insert(this);
    // The size must be set before clear, because begin passes it to the renderer with the target.
    // The clear also needs the framebuffer made above, or begin would refuse.
    setContentSize(Size(width, height));
    clear(0.f, 0.f, 0.f, 0.f);

    m_pSprite = Sprite::createWithTexture(m_pTexture);
    if (!m_pSprite) return false;
    m_pSprite->setFlipY(true);
    m_pSprite->setAnchorPoint(Point::ZERO);
    m_pSprite->setPosition(Point::ZERO);
    addChild(m_pSprite);
    return true;
}

bool RenderTexture::createFramebuffer() {
    FramebufferKeeper keep;
    glGenFramebuffers(1, &m_uFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_uFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_pTexture->getName(), 0);

    // Clipping nodes drawn into the texture need stencil bits of their own.
    bool packed = hasExtension("GL_OES_packed_depth_stencil");
    glGenRenderbuffers(1, &m_uDepthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, m_uDepthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, packed ? GL_DEPTH24_STENCIL8_OES : GL_STENCIL_INDEX8, m_nPixelsWide,
                          m_nPixelsHigh);
    if (packed) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_uDepthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_uDepthStencil);
    // The depth and stencil attachments alone may make the framebuffer incomplete, so they are
    // dropped and the colour-only framebuffer is checked again below before giving up.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &m_uDepthStencil);
        m_uDepthStencil = 0;
        log(LogLevel::Warning, "RenderTexture: no stencil buffer from the driver; clipping inside draws unclipped");
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log(LogLevel::Error, "RenderTexture: the driver refused a %dx%d framebuffer", m_nPixelsWide, m_nPixelsHigh);
        return false;
    }
    return true;
}

bool RenderTexture::saveContent() {
    // True also covers the cases where no read is attempted; only a failed read gives false.
    if (!m_bDrawnSinceSave || m_bDrawing || !m_pTexture || !m_uFramebuffer) return true;
    std::vector<uint8_t> rgba;
    // The framebuffer's rows come back in the order the texture was filled, so they upload as read.
    Renderer::getInstance()->pushRenderTarget(m_uFramebuffer, m_nPixelsWide, m_nPixelsHigh, m_obContentSize);
    const bool read = Renderer::getInstance()->readPixels(0, 0, m_nPixelsWide, m_nPixelsHigh, rgba);
    Renderer::getInstance()->popRenderTarget();
    if (!read) {
        log(LogLevel::Error, "RenderTexture: %dx%d pixels could not be read; they will not survive a lost context",
            m_nPixelsWide, m_nPixelsHigh);
        return false;
    }
    m_pTexture->keepPixels(std::move(rgba));
    // Cleared only after a successful read, so the next save tries again after a failure.
    m_bDrawnSinceSave = false;
    return true;
}

void RenderTexture::saveAllContents() {
    for (RenderTexture* target : liveTargets()) target->saveContent();
}

// The stored names are zeroed without being deleted, since the same numbers may already belong to
// objects of the new context. Textures have to be made again first: a texture name of 0 skips the
// rebuild. A framebuffer left at 0 makes later begin calls return false.
void RenderTexture::recreateAll() {
    for (RenderTexture* target : liveTargets()) {
        // The old names went with the old context.
        target->m_uFramebuffer = 0;
        target->m_uDepthStencil = 0;
        if (!target->m_pTexture || !target->m_pTexture->getName() || !target->createFramebuffer()) {
            log(LogLevel::Error, "RenderTexture: no framebuffer on the new context; drawing into it does nothing");
            target->m_uFramebuffer = 0;
        }
    }
}

// Both refusals come before the push, so a false return leaves the renderer's target stack as it
// was and must not be followed by end.
bool RenderTexture::begin() {
    if (m_bDrawing) {
        log(LogLevel::Error, "RenderTexture: begin while already drawing into it");
        return false;
    }
    if (!m_uFramebuffer) {
        log(LogLevel::Error, "RenderTexture: no framebuffer; nothing is drawn into it");
        return false;
    }
    Renderer::getInstance()->pushRenderTarget(m_uFramebuffer, m_nPixelsWide, m_nPixelsHigh, m_obContentSize);
    // A mask open on another target means nothing in this one's stencil buffer.
    m_bStencilWasOn = glIsEnabled(GL_STENCIL_TEST) == GL_TRUE;
    // The stencil test is state of the whole context, not of a framebuffer, so it has to be
    // switched off by hand here and back on in end.
    if (m_bStencilWasOn) glDisable(GL_STENCIL_TEST);
    m_bDrawing = true;
    return true;
}

bool RenderTexture::beginWithClear(float r, float g, float b, float a) {
    if (!begin()) return false;
    Renderer::getInstance()->clear(Color4F(r, g, b, a));
    return true;
}

void RenderTexture::end() {
    if (!m_bDrawing) {
        log(LogLevel::Error, "RenderTexture: end without begin");
        return;
    }
    Renderer::getInstance()->popRenderTarget();
    if (m_bStencilWasOn) glEnable(GL_STENCIL_TEST);
    m_bDrawing = false;
    // Set without checking whether anything was drawn, so a pass that newImage opens just for
    // reading marks the texture too.
    m_bDrawnSinceSave = true;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    // With a pass already open, begin would refuse a second entry, so the clear goes straight to
    // the renderer.
    if (m_bDrawing) {
        Renderer::getInstance()->clear(Color4F(r, g, b, a));
        return;
    }
    if (beginWithClear(r, g, b, a)) end();
}

std::unique_ptr<Image> RenderTexture::newImage() {
    auto image = std::make_unique<Image>();
    // Works both inside and outside a pass: the read needs this texture as the current target, and
    // only a pass opened here is closed here.
    bool wasDrawing = m_bDrawing;
    if (!wasDrawing && !begin()) return nullptr;
    bool read = Renderer::getInstance()->readSurface(*image);
    if (!wasDrawing) end();
    if (!read) return nullptr;
    return image;
}

bool RenderTexture::saveToFile(const std::string& name, ImageFormat format) {
    std::string path = FileUtils::getInstance()->resolveInWritable(name);
    if (path.empty()) return false;   // the resolver said why
    std::unique_ptr<Image> image = newImage();
    if (!image) return false;
    // Written beside the target and renamed over it, so a reader (the host's share sheet) never
    // finds half a picture under the name, even when the process dies mid-write.
    const std::string part = path + ".part";
    const bool written = format == ImageFormat::Jpeg ? image->saveToJpeg(part) : image->saveToPng(part);
    // Both failure paths delete the partial file and leave an earlier picture under the final name
    // untouched.
    if (!written) {
        std::remove(part.c_str());
        return false;
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        log(LogLevel::Error, "RenderTexture: cannot put '%s' in place", path.c_str());
        std::remove(part.c_str());
        return false;
    }
    return true;
}

bool RenderTexture::screenshot(const std::string& fileName) {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (!scene) {
        log(LogLevel::Error, "RenderTexture: no running scene to take a screenshot of");
        return false;
    }
    Size win = director->getWinSize();
    RenderTexture* rt = create(win.width, win.height);
    if (!rt) return false;
    // Alpha 1 gives an opaque black background, so parts of the window that no node covers do not
    // come out transparent. The render texture is autoreleased, so the return paths need no
    // cleanup.
    if (!rt->beginWithClear(0.f, 0.f, 0.f, 1.f)) return false;
    scene->visit();
    rt->end();
    bool jpeg = endsWithNoCase(fileName, ".jpg") || endsWithNoCase(fileName, ".jpeg");
    return rt->saveToFile(fileName, jpeg ? ImageFormat::Jpeg : ImageFormat::Png);
}

}  // namespace engine
