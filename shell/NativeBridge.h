#pragma once

// Static calls into the host activity ("org/numberplace/AppActivity"): ads, opening addresses
// outside the game and the host's own sharing. Each call looks its host method up by name and
// signature; a host without that method makes the call do nothing.
class NativeBridge {
public:
    NativeBridge() = delete;

    static void showAdBannerAd();
    static void showInterstitialAd();
    // Opens `url` in the browser or the store app; the address is passed unchanged.
    static void openUrl(const char* url);
    static void shareApp(const char* first, const char* second);
    static void share(const char* text);
};
