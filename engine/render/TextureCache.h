// Textures by key (their full path), loaded once; pictures can be decoded on a worker thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Image;
class Texture2D;

class TextureCache {
public:
    using PathResolver = std::function<std::string(const std::string&)>;
    // Receives the texture (null when the picture was refused); the cache holds it.
    using AsyncCallback = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();
    // Cancels pending callbacks, stops the worker and releases every texture.
    static void destroyInstance();

    // Names that are not absolute paths go through the resolver (the file utilities install one);
    // without a resolver a name is used as it is.
    void setPathResolver(PathResolver resolver);
    std::string fullPathForName(const std::string& pathOrName) const;

    // The cached texture for the resolved path, or a new one; null with one log line when the
    // picture cannot be read.
    Texture2D* addImage(const std::string& pathOrName);
    // A picture made in memory (a screenshot, a glyph page) under a key of the caller's choosing.
    Texture2D* addImage(const Image& image, const std::string& key);

    // Decodes on a worker thread; the upload and the callback happen on the main thread at a
    // later MainThread::drain(), even when the texture is already cached. Returns a token for
    // unbindImageAsync, which a target that goes away must call: its callback is then never run
    // (the texture still lands in the cache). Destroying the cache cancels every callback.
    unsigned int addImageAsync(const std::string& pathOrName, AsyncCallback callback);
    void unbindImageAsync(unsigned int token);
    void unbindAllImageAsync();
    size_t getPendingAsyncCount() const { return m_callbacks.size(); }

    // Decodes pictures now, on the calling thread and without GL, so that addImage later only
    // uploads them: the runner does this while the GL driver is still loading. Each is taken by
    // the first addImage of its full path; those never asked for stay until dropDecodedAhead.
    // A missing file is skipped quietly (addImage reports it when it is asked for).
    void decodeAhead(const std::vector<std::string>& paths);
    void dropDecodedAhead();
    size_t getDecodedAheadCount() const { return m_decodedAhead.size(); }

    Texture2D* textureForKey(const std::string& key) const;
    bool removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Drops the textures that nothing but the cache holds; returns how many.
    size_t removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return m_textures.size(); }

private:
    TextureCache() = default;
    ~TextureCache();

    struct Job {
        unsigned int token;
        std::string path;
    };
    void startWorker();
    void workerLoop();
    void finishAsync(unsigned int token, const std::string& path, const Image* image);

    std::map<std::string, Texture2D*> m_textures;   // retained
    std::map<std::string, std::unique_ptr<Image>> m_decodedAhead;
    PathResolver m_resolver;

    std::map<unsigned int, AsyncCallback> m_callbacks;   // main thread only
    unsigned int m_uNextToken = 0;
    // Tasks posted to the main thread hold this weakly, so they do nothing once the cache is gone.
    std::shared_ptr<TextureCache*> m_pAlive = std::make_shared<TextureCache*>(this);

    std::mutex m_jobMutex;
    std::condition_variable m_jobReady;
    std::deque<Job> m_jobs;
    bool m_bStopping = false;
    std::thread m_worker;
};

}  // namespace engine
