// One own interstitial: the service's answer for one promoted app, its downloaded picture and
// the layer that shows it.
#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
class Texture2D;
}
class VAdsInterstitialDelegate;
class VAdsInterstitialLayer;
class VHttpExtraInfo;

class VAdsInterstitial : public engine::Ref {
public:
    static constexpr const char* kRequestTag = "getvads";
    static constexpr const char* kRoute = "api/vads";
    static constexpr const char* kProtocolVersion = "1";
    static constexpr const char* kInstalledKeyPrefix = "in_";
    static constexpr int kFieldCount = 9;

    // Autoreleased; the delegate is not retained.
    static VAdsInterstitial* create(const std::string& unit, const std::string& language, int width, int height,
                                    const std::string& channel, const std::string& version,
                                    VAdsInterstitialDelegate* delegate);
    ~VAdsInterstitial() override;

    // reload: ask the service again even with an answer held.
    void loadAd(bool reload);
    void onAdDataReturn(VHttpExtraInfo* info, engine::Dictionary* answer);
    void loadImage();
    void onImageReturn(const std::string& tag, const std::string& path);

    bool isReady() const { return m_pTexture != nullptr; }
    bool isLoading() const { return m_bLoading; }
    bool isRequesting() const { return m_bRequesting; }
    int getInterstitialId() const;
    // False when a layer is already up, no picture is ready or nothing runs a scene.
    bool show();
    // The answer's "appid" (store page) or else its "url"; a link that fails the checks is not
    // reported as a click.
    void openUrl();

    const std::map<std::string, std::string>& getParams() const { return m_params; }
    engine::Texture2D* getTexture() const { return m_pTexture; }
    VAdsInterstitialLayer* getLayer() const { return m_pLayer; }
    VAdsInterstitialDelegate* getDelegate() const { return m_pDelegate; }

    // ---- for the layer ----
    void layerWillDismiss();
    // The layer has gone: its picture leaves the texture cache, so the next show loads anew.
    void layerRemoved();

    // The run's state: the last answer's id and whether requests are still allowed.
    static const std::string& lastId() { return s_strLastId; }
    static bool isRequestEnabled() { return s_bRequestEnabled; }
    static void resetRunState();
    // The picture's file name for an answer's id and address: png when the address says so.
    static std::string pictureName(int id, const std::string& url);

private:
    VAdsInterstitial() = default;
    void initParam(const std::string& unit, const std::string& language, int width, int height,
                   const std::string& channel, const std::string& version);
    void dropPicture();
    std::string answerText(const char* key) const;

    std::map<std::string, std::string> m_params;
    engine::Dictionary* m_pAdData = nullptr;      // retained
    engine::Texture2D* m_pTexture = nullptr;      // owned by the texture cache under m_sTextureKey
    std::string m_sTextureKey;
    bool m_bLoading = false;
    bool m_bRequesting = false;                   // an answer is awaited; a second ask waits for it
    VAdsInterstitialDelegate* m_pDelegate = nullptr;
    VAdsInterstitialLayer* m_pLayer = nullptr;    // held by the scene

    static std::string s_strLastId;
    static bool s_bRequestEnabled;
};
