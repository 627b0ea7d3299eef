// An answer is used only when it names a picture that decodes; everything else is a failed load,
// which the owner counts. Links from the answer pass the host bridge's checks before any click
// is reported.
#include "core/online/VAdsInterstitial.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/app/Helper.h"
#include "core/app/NativeUtils.h"
#include "core/app/Sharer.h"
#include "core/net/FileGetter.h"
#include "core/net/HttpBase.h"
#include "core/online/VAdsInterstitialDelegate.h"
#include "core/online/VAdsInterstitialLayer.h"
#include "core/util/ObjectTools.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/storage/UserDefault.h"

using engine::LogLevel;

// Fetches one promotion from the service, downloads its picture and shows it in a layer. Control
// runs from loadAd through onAdDataReturn and loadImage to onImageReturn, and the delegate hears
// of success only once a texture exists. The answer stays in m_pAdData after that, because the
// picture's name, the click target and the reported id are all read from it. The last id and the
// request switch are static, so they are shared by all interstitials until resetRunState.
std::string VAdsInterstitial::s_strLastId;
bool VAdsInterstitial::s_bRequestEnabled = true;

VAdsInterstitial* VAdsInterstitial::create(const std::string& unit, const std::string& language, int width,
                                           int height, const std::string& channel, const std::string& version,
                                           VAdsInterstitialDelegate* delegate) {
    // The result is autoreleased, so a caller that keeps it must retain it.
    auto* ad = new VAdsInterstitial();
    ad->m_pDelegate = delegate;
    ad->initParam(unit, language, width, height, channel, version);
    ad->autorelease();
    return ad;
}

VAdsInterstitial::~VAdsInterstitial() {
    dropPicture();
    engine::safeRelease(m_pAdData);
}

void VAdsInterstitial::resetRunState() {
    s_strLastId.clear();
    s_bRequestEnabled = true;
}

// These eight fields stay fixed for the object's life; loadAd adds lastId as the ninth and
// refreshes it for each request.
void VAdsInterstitial::initParam(const std::string& unit, const std::string& language, int width, int height,
                                 const std::string& channel, const std::string& version) {
    m_params["pv"] = kProtocolVersion;
    m_params["unit"] = unit;
    m_params["lang"] = language;
    m_params["channel"] = channel;
    m_params["ver"] = version;
    m_params["w"] = std::to_string(width);
    m_params["h"] = std::to_string(height);
    m_params["r"] = kRoute;
}

// The extension follows ".png" anywhere in the address, in any letter case: id 12 with "A.PNG?x=1"
// gives "vad12.png", while an address without it gives "vad12.jpg". The longest int still fits
// well inside the buffer.
std::string VAdsInterstitial::pictureName(int id, const std::string& url) {
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    char name[40];
    std::snprintf(name, sizeof name, lower.find(".png") != std::string::npos ? "vad%d.png" : "vad%d.jpg", id);
    return name;
}

// A missing key and a value that is not a string both read as empty text, so callers need only one
// check.
std::string VAdsInterstitial::answerText(const char* key) const {
    if (!m_pAdData) return "";
    auto* text = dynamic_cast<engine::String*>(m_pAdData->objectForKey(key));
    return text ? text->getString() : "";
}

int VAdsInterstitial::getInterstitialId() const {
    return m_pAdData ? ObjectTools::toInt(m_pAdData->objectForKey("id"), 0) : 0;
}

// With requests switched off, the failure is reported before this returns, so the delegate must be
// ready for a call from inside loadAd. An answer already held skips the service and only fetches
// the picture, unless reload is true.
void VAdsInterstitial::loadAd(bool reload) {
    if (!s_bRequestEnabled) {
        if (m_pDelegate) m_pDelegate->onInterstitialAdLoaded(this, false);
        return;
    }
    if (!reload && m_pAdData) {
        loadImage();
        return;
    }
    // The request under way will report its own result, so a second call adds no callback.
    if (m_bRequesting) return;
    m_params["lastId"] = s_strLastId;
    if (m_params.size() != kFieldCount) return;
    HttpBase* service = Sharer::shareApp()->shareNetworkBase();
    m_bRequesting = service && service->sendRequest(kRequestTag, m_params, this,
                                                    httpsuccess_selector(VAdsInterstitial::onAdDataReturn));
    // Not sent (no service, or its maintenance pause): a failed load like any other.
    if (!m_bRequesting && m_pDelegate) m_pDelegate->onInterstitialAdLoaded(this, false);
}

void VAdsInterstitial::onAdDataReturn(VHttpExtraInfo*, engine::Dictionary* answer) {
    m_bRequesting = false;
    // A null answer and one without a readable error code both become -1, so only an explicit 0
    // goes on. On failure the answer and picture already held are left alone.
    const int error = answer ? ObjectTools::toInt(answer->objectForKey("error"), -1) : -1;
    // Tells only whether the service answered; the load can still fail below, so
    // onInterstitialAdLoaded follows separately.
    if (m_pDelegate) m_pDelegate->onInterstitialAdRequest(error == 0);
    if (error != 0) {
        if (m_pDelegate) m_pDelegate->onInterstitialAdLoaded(this, false);
        return;
    }
    // The old answer and picture go before the new answer is judged, so after an unusable one
    // show() has no texture to present.
    engine::safeRelease(m_pAdData);
    dropPicture();
    auto* id = dynamic_cast<engine::String*>(answer->objectForKey("id"));
    // Recorded even when the answer turns out unusable: the next request sends it as lastId, and
    // the delegate's install report reads it.
    s_strLastId = id ? id->getString() : "";
    bool usable = true;
    if (s_strLastId == "0") {
        // An id of "0" stops requests from every interstitial, not just this one, until
        // resetRunState.
        s_bRequestEnabled = false;
        usable = false;
        engine::log(LogLevel::Info, "VAds: the service has no promotion for this game; no more requests this run");
    } else if (auto* game = dynamic_cast<engine::String*>(answer->objectForKey("game")); game && !game->getString().empty()) {
        // A filled "game" field means there is nothing to promote: the name is flagged as
        // installed in the store, the delegate is told, and the load then counts as failed.
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setBoolForKey(kInstalledKeyPrefix + game->getString(), true);
        store->flush();
        if (m_pDelegate) m_pDelegate->onInterstitialAdInstalled(this);
        usable = false;
    } else {
        // The expiry is compared with the clock in seconds, and the limit itself is too late: with
        // expire 1000, second 999 is usable and 1000 is not. Zero or a missing value means no
        // expiry.
        const int64_t expire = ObjectTools::toInt(answer->objectForKey("expire"), 0);
        if (expire > 0 && engine::Clock::nowSeconds() >= expire) usable = false;
    }
    if (!usable) {
        if (m_pDelegate) m_pDelegate->onInterstitialAdLoaded(this, false);
        return;
    }
    // Retained because the download ends, and a click comes, after this callback has returned.
    engine::assignRetained(m_pAdData, answer);
    loadImage();
}

void VAdsInterstitial::loadImage() {
    if (m_bLoading) return;
    const std::string url = answerText("imageUrl");
    if (url.empty()) {
        if (m_pDelegate) m_pDelegate->onInterstitialAdLoaded(this, false);
        return;
    }
    // Set before the download starts, so that a callback arriving during the call would clear it
    // and not be overwritten.
    m_bLoading = true;
    // The name is made from the id's number, so the answer cannot steer it out of the folder.
    Sharer::shareApp()->shareFileGetter()->downloadImage(url, pictureName(getInterstitialId(), url), this,
                                                         httpfile_selector(VAdsInterstitial::onImageReturn), false);
}

// An empty path means the download failed. Otherwise the cached texture for that path is removed
// first, which makes addImage decode the file now on disk.
void VAdsInterstitial::onImageReturn(const std::string&, const std::string& path) {
    m_bLoading = false;
    dropPicture();
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // A file that is there but does not decode cannot be shown; a stale copy must not linger.
    if (!path.empty()) cache->removeTextureForKey(path);
    engine::Texture2D* texture = path.empty() ? nullptr : cache->addImage(path);
    if (texture) {
        m_pTexture = texture;
        // The key is kept beside the texture because dropPicture removes it from the cache by key.
        m_sTextureKey = path;
        if (m_pDelegate) m_pDelegate->onInterstitialAdLoaded(this, true);
        return;
    }
    const std::string url = answerText("imageUrl");
    engine::log(LogLevel::Warning, "VAds: the promotion's picture did not load");
    // Kept, the damaged file would be reused for the same address on every later load.
    if (!path.empty()) engine::FileUtils::getInstance()->removeFile(path);
    if (m_pDelegate) {
        m_pDelegate->onInterstitialAdImageLoadFaild(this, url.c_str());
        m_pDelegate->onInterstitialAdLoaded(this, false);
    }
}

// Can be called repeatedly: once the key is cleared, a further call leaves the cache alone.
void VAdsInterstitial::dropPicture() {
    if (!m_sTextureKey.empty()) engine::TextureCache::getInstance()->removeTextureForKey(m_sTextureKey);
    m_sTextureKey.clear();
    m_pTexture = nullptr;
}

// Returns false while a layer is still up, when no picture is loaded or when the layer cannot be
// made; the delegate is told of a show only after the layer's own show call.
bool VAdsInterstitial::show() {
    if (m_pLayer || !m_pTexture) return false;
    VAdsInterstitialLayer* layer = VAdsInterstitialLayer::create(this, m_pTexture);
    if (!layer) return false;
    m_pLayer = layer;
    layer->show(true);
    if (m_pDelegate) m_pDelegate->onInterstitialAdShowed(this);
    return true;
}

void VAdsInterstitial::openUrl() {
    Helper* helper = Sharer::shareApp()->shareHelper();
    const std::string appId = answerText("appid");
    // An app id takes precedence over the address. If it is present but malformed, nothing opens
    // and "url" is not tried as a substitute.
    if (!appId.empty()) {
        if (!NativeUtils::isValidPackageName(appId)) {
            engine::log(LogLevel::Warning, "VAds: the promoted app's id is no package name; not opened");
            return;
        }
        if (m_pDelegate) m_pDelegate->onInterstitialAdClicked(this);
        if (helper) helper->openGameDetail(appId);
        return;
    }
    const std::string url = answerText("url");
    if (url.empty()) return;
    if (!NativeUtils::isAllowedUrl(url)) {
        engine::log(LogLevel::Warning, "VAds: the promotion's address is not an http, https or store link; not opened");
        return;
    }
    if (m_pDelegate) m_pDelegate->onInterstitialAdClicked(this);
    if (helper) helper->openUrl(url);
}

void VAdsInterstitial::layerWillDismiss() {
    if (m_pDelegate) m_pDelegate->onInterstitialAdWillDismiss(this);
}

// Clearing m_pLayer lets show() work again, but the picture is gone, so another load must come
// first. The answer is still held, so loadAd(false) fetches just the picture.
void VAdsInterstitial::layerRemoved() {
    m_pLayer = nullptr;
    dropPicture();
}
