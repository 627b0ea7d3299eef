// What an own interstitial tells its owner: loads, shows, clicks, the installed game named by an
// answer, a picture that would not load and each answer of the service. Every handler is empty.
#pragma once

class VAdsInterstitial;

class VAdsInterstitialDelegate {
public:
    virtual ~VAdsInterstitialDelegate() = default;
    virtual void onInterstitialAdLoaded(VAdsInterstitial* ad, bool success) { (void)ad; (void)success; }
    virtual void onInterstitialAdShowed(VAdsInterstitial* ad) { (void)ad; }
    virtual void onInterstitialAdInstalled(VAdsInterstitial* ad) { (void)ad; }
    virtual void onInterstitialAdWillDismiss(VAdsInterstitial* ad) { (void)ad; }
    virtual void onInterstitialAdClicked(VAdsInterstitial* ad) { (void)ad; }
    virtual void onInterstitialAdImageLoadFaild(VAdsInterstitial* ad, const char* url) { (void)ad; (void)url; }
    virtual void onInterstitialAdRequest(bool success) { (void)success; }
};
