#pragma once
// The SDK layer's identity towards the publisher: app id and key, placement ids, store and
// page addresses. They are settings, read once from the content file "Config/PublisherSdk"
// (made-up values on the desktop; a device build ships its own), never literals in code.
// They are never written to the log. The ad-kind switches are fixed by the game.
#include <string>

class StaticStringsKey {
public:
    static const std::string& TOPON_APPID();
    static const std::string& TOPON_APPKEY();
    static const std::string& KELVIX_SDK_APPID() { return TOPON_APPID(); }
    static const std::string& KELVIX_SDK_APPKEY() { return TOPON_APPKEY(); }

    static const std::string& IntersUnitId();
    static const std::string& RewardVideoUnitId();
    static const std::string& OpenscreenId();
    static const std::string& KELVIX_SDK_INTERID() { return IntersUnitId(); }
    static const std::string& KELVIX_SDK_REWARDID() { return RewardVideoUnitId(); }
    static const std::string& KELVIX_SDK_SPLASHID() { return OpenscreenId(); }
    // The game shows no banner or native advertisement: these stay empty.
    static inline const std::string NativeUnitId;
    static inline const std::string NativeBannerUnitId;
    static inline const std::string KELVIX_SDK_BANNERID;
    static inline const std::string KELVIX_SDK_NATIVEID;

    static const std::string& GADValue();
    static const std::string& APPLE_APP_ID();
    static const std::string& ApplicationId();
    static const std::string& REVIEW_URL();
    static const std::string& UserAgreementUrl();
    static const std::string& PrivacyUrl();
    static const std::string& ChildrenPrivacyUrl();
    static const std::string& QQGroupUrl();
    // The publisher's page of further games (the settings dialog's more-games button).
    static const std::string& MoreGamesUrl();

    // The analytics services' keys (AnalyticsKeys, "analytics" in the same file).
    static const std::string& UMENG_APPKEY();
    static constexpr const char* UMENG_CHANNELID = "Android";
    static const std::string& GA_gameKey();
    static const std::string& GA_secretKey();
    static const std::string& TENJIN_KEY();

    static constexpr int BannerSwitch = 0;
    static constexpr int InterSwitch = 1;
    static constexpr int RewardSwitch = 1;
    static constexpr int NativeSwitch = 0;
    static constexpr int SplashSwitch = 1;

    // Drops the loaded settings so that the next read loads the file again (tests).
    static void Reload();
};
