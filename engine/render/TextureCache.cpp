// Texture cache; decoding of async loads happens on one worker thread, GL work on the main thread.
#include "engine/render/TextureCache.h"

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
// Looks textures up by key and, on a miss, decodes the picture, uploads it and keeps it with one
// reference owned by the map. Direct and asynchronous loads both end in the addImage that takes an
// Image, where the upload and the retain happen. Asynchronous requests travel as jobs through a
// queue to the worker, which decodes them and posts finishAsync back to the main thread. The mutex
// guards the job queue and the stop flag; the maps of textures, callbacks and decoded pictures
// have no lock, so the worker must not touch them.
TextureCache* g_pTextureCache = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (!g_pTextureCache) g_pTextureCache = new TextureCache();
    return g_pTextureCache;
}

void TextureCache::destroyInstance() {
    delete g_pTextureCache;
    g_pTextureCache = nullptr;
}

TextureCache::~TextureCache() {
    // Expires the weak pointers first, so that a finishAsync task still waiting on the main thread
    // fails its lock() and does nothing.
    m_pAlive.reset();
    {
        std::lock_guard<std::mutex> lock(m_jobMutex);
        // Set under the mutex, so the worker cannot test its wait condition, miss the change and
        // then sleep through the notification.
        m_bStopping = true;
        m_jobs.clear();
    }
    m_jobReady.notify_all();
    // The worker uses this object's members, so it must end before they are destroyed. A decode
    // already under way is finished first, so this can block for that long.
    if (m_worker.joinable()) m_worker.join();
    m_callbacks.clear();
    removeAllTextures();
}

void TextureCache::setPathResolver(PathResolver resolver) { m_resolver = std::move(resolver); }

std::string TextureCache::fullPathForName(const std::string& pathOrName) const {
    // Absolute paths bypass the resolver. An empty result is what the loading methods treat as "no
    // such file".
    if (pathOrName.empty() || pathOrName[0] == '/' || !m_resolver) return pathOrName;
    return m_resolver(pathOrName);
}

Texture2D* TextureCache::addImage(const std::string& pathOrName) {
    std::string path = fullPathForName(pathOrName);
    if (path.empty()) {
        log(LogLevel::Error, "TextureCache: no file for '%s'", pathOrName.c_str());
        return nullptr;
    }
    if (Texture2D* cached = textureForKey(path)) return cached;
    std::unique_ptr<Image> image;
    if (auto ahead = m_decodedAhead.find(path); ahead != m_decodedAhead.end()) {
        // The entry is used up here even if the upload below fails; a later call then decodes from
        // the file again.
        image = std::move(ahead->second);
        m_decodedAhead.erase(ahead);
    } else {
        image = std::make_unique<Image>();
        if (!image->initWithFile(path)) return nullptr;
    }
    Texture2D* texture = addImage(*image, path);
    if (texture) texture->setSourceFile(path);
    return texture;
}

void TextureCache::decodeAhead(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        // Paths are stored exactly as given, while addImage searches by resolved path, so callers
        // must pass full paths for the work to be found again. Duplicates in the list are decoded
        // once.
        if (path.empty() || m_decodedAhead.count(path) || textureForKey(path) || ::access(path.c_str(), R_OK) != 0) continue;
        auto image = std::make_unique<Image>();
        if (image->initWithFile(path)) m_decodedAhead[path] = std::move(image);
    }
}

void TextureCache::dropDecodedAhead() { m_decodedAhead.clear(); }

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    // A key already in use wins: the new picture is ignored and the existing texture returned.
    if (Texture2D* cached = textureForKey(key)) return cached;
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) return nullptr;
    // This is the cache's own reference, given back by the remove methods and counted on by
    // removeUnusedTextures.
    texture->retain();
    m_textures[key] = texture;
    return texture;
}

unsigned int TextureCache::addImageAsync(const std::string& pathOrName, AsyncCallback callback) {
    unsigned int token = ++m_uNextToken;
    // The unsigned counter wraps after its largest value: the increment gives 0, and a second one
    // gives 1.
    if (token == 0) token = ++m_uNextToken;   // 0 never names a request
    // Stored before anything is queued or posted, so finishAsync can find the callback by its
    // token.
    m_callbacks[token] = std::move(callback);
    std::string path = fullPathForName(pathOrName);
    std::weak_ptr<TextureCache*> alive = m_pAlive;
    if (path.empty() || textureForKey(path)) {
        if (path.empty()) log(LogLevel::Error, "TextureCache: no file for '%s'", pathOrName.c_str());
        // Posted rather than called directly, so the callback does not run inside addImageAsync,
        // before the caller has its token. The null image makes finishAsync rely on the texture
        // map alone.
        MainThread::post([alive, token, path] {
            if (auto cache = alive.lock()) (*cache)->finishAsync(token, path, nullptr);
        });
        return token;
    }
    startWorker();
    {
        std::lock_guard<std::mutex> lock(m_jobMutex);
        m_jobs.push_back(Job{token, path});
    }
    m_jobReady.notify_one();
    return token;
}

void TextureCache::startWorker() {
    // The thread starts with the first request that needs a decode and is then reused; it stays
    // joinable until the destructor joins it.
    if (m_worker.joinable()) return;
    m_worker = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
    std::weak_ptr<TextureCache*> alive = m_pAlive;
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_jobMutex);
            m_jobReady.wait(lock, [this] { return m_bStopping || !m_jobs.empty(); });
            // Stopping is tested before the queue, so remaining jobs are abandoned rather than
            // decoded.
            if (m_bStopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Created after the lock is released, so a slow decode does not hold up addImageAsync. The
        // posted task shares ownership, which keeps the pixels alive until finishAsync returns.
        auto image = std::make_shared<Image>();
        image->initWithFile(job.path);   // a refusal is logged here and delivered as null
        MainThread::post([alive, token = job.token, path = job.path, image] {
            if (auto cache = alive.lock()) (*cache)->finishAsync(token, path, image.get());
        });
    }
}

void TextureCache::finishAsync(unsigned int token, const std::string& path, const Image* image) {
    // Looked up again because another load may have finished meanwhile: of two requests for one
    // path, both are decoded but the second reuses the first one's texture.
    Texture2D* texture = textureForKey(path);
    if (!texture && image && !image->isEmpty()) {
        texture = addImage(*image, path);
        if (texture) texture->setSourceFile(path);
    }
    auto found = m_callbacks.find(token);
    if (found == m_callbacks.end()) return;   // unbound
    // Moved out and erased before the call, so the callback may itself unbind tokens or start new
    // loads without disturbing the entry being run.
    AsyncCallback callback = std::move(found->second);
    m_callbacks.erase(found);
    if (callback) callback(texture);
}

void TextureCache::unbindImageAsync(unsigned int token) { m_callbacks.erase(token); }

// Drops the callbacks only; queued jobs are still decoded and their textures cached.
void TextureCache::unbindAllImageAsync() { m_callbacks.clear(); }

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    // The exact key is tried first, so pictures stored under made-up keys are found without the
    // resolver.
    auto found = m_textures.find(key);
    if (found != m_textures.end()) return found->second;
    if (!key.empty() && key[0] != '/' && m_resolver) {
        found = m_textures.find(fullPathForName(key));
        if (found != m_textures.end()) return found->second;
    }
    return nullptr;
}

bool TextureCache::removeTextureForKey(const std::string& key) {
    auto found = m_textures.find(key);
    if (found == m_textures.end() && !key.empty() && key[0] != '/') found = m_textures.find(fullPathForName(key));
    if (found == m_textures.end()) return false;
    Texture2D* texture = found->second;
    m_textures.erase(found);
    texture->release();
    return true;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    // One texture may sit under several keys, and each entry owns a reference, so the loop goes on
    // after a match and releases once per entry.
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second == texture) {
            it = m_textures.erase(it);
            texture->release();
        } else {
            ++it;
        }
    }
}

size_t TextureCache::removeUnusedTextures() {
    size_t removed = 0;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the reference taken in addImage; a texture that a sprite also retains
        // has 2 and stays.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void TextureCache::removeAllTextures() {
    m_decodedAhead.clear();
    std::map<std::string, Texture2D*> textures;
    // Emptying the member first means that a release which leads back into the cache meets an
    // empty map, not one being iterated.
    textures.swap(m_textures);
    for (auto& entry : textures) entry.second->release();
}

}  // namespace engine
