// The inbox's message picture and its download.
#include "core/front/MessageSprite.h"

#include "core/app/Sharer.h"
#include "core/net/FileGetter.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

// Shows the default picture at once and swaps in the message's own when it arrives. create starts
// the download, imageDownloaded loads the file asynchronously, and addImageAsyncCallBack puts the
// texture on the sprite. m_nLoadToken is non-zero while a load is pending, and the destructor uses
// it to unbind the callback, which holds a plain pointer to the sprite. The destructor also drops
// the downloaded texture from the cache.
MessageSprite* MessageSprite::create(int id, const std::string& url) {
    engine::Texture2D* picture = engine::TextureCache::getInstance()->addImage(kDefaultPicture);
    auto* sprite = new MessageSprite();
    if (!picture || !sprite->initWithTexture(picture, engine::Rect(engine::Point::ZERO, picture->getContentSize()))) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    if (FileGetter* getter = Sharer::shareApp()->shareFileGetter()) {
        getter->downloadImage(url, pictureName(id), sprite, httpfile_selector(MessageSprite::imageDownloaded), false);
    }
    return sprite;
}

std::string MessageSprite::pictureName(int id) { return "n" + std::to_string(id) + ".jpg"; }

MessageSprite::~MessageSprite() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    if (m_nLoadToken) cache->unbindImageAsync(m_nLoadToken);
    if (!m_sPicture.empty()) {
        if (engine::Texture2D* texture = cache->textureForKey(cache->fullPathForName(m_sPicture))) {
            cache->removeTexture(texture);
        }
    }
}

void MessageSprite::imageDownloaded(const std::string& name, const std::string& path) {
    if (name.empty() || path.empty()) return;
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // A second answer replaces the first: the older load must not clear the new token or bring
    // back its picture.
    if (m_nLoadToken) cache->unbindImageAsync(m_nLoadToken);
    m_sPicture = path;
    m_nLoadToken = cache->addImageAsync(path, [this](engine::Texture2D* texture) {
        m_nLoadToken = 0;
        addImageAsyncCallBack(texture);
    });
}

void MessageSprite::addImageAsyncCallBack(engine::Texture2D* texture) {
    if (!texture) return;
    const engine::Size size = texture->getContentSize();
    // Keeps the divisions below from dividing by zero.
    if (size.width <= 0.f || size.height <= 0.f) return;
    setTexture(texture);
    setTextureRect(engine::Rect(0.f, 0.f, size.width, size.height));
    // Each axis is fitted by itself: a 1150 x 163 picture gets 0.5 and 2, so its proportions may
    // change.
    setScaleX(kPictureWidth / size.width);
    setScaleY(kPictureHeight / size.height);
}
