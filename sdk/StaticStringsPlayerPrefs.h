#pragma once
// The SDK layer's stored keys. Every one is stored with KELVIX_PREFIX in front
// ("KelvixLoginCount" is the preference "Kelvix_KelvixLoginCount"); KelvixUtils adds it.
class StaticStringsPlayerPrefs {
public:
    static constexpr const char* KELVIX_PREFIX = "Kelvix_";

    // Launch days (KelvixUtilsInner).
    static constexpr const char* FirstLoginFlag = "FirstLoginFlag";
    static constexpr const char* FirstLoginTime = "FirstLoginTime";
    static constexpr const char* KelvixLoginCount = "KelvixLoginCount";
    static constexpr const char* HasInitTenjinFirst = "HasInitTenjinFirst";

    // New-user advertising (KelvixAdManager).
    static constexpr const char* VideoShowCount = "VideoShowCount";
    static constexpr const char* IntersitialShowCount = "IntersitialShowCount";
    static constexpr const char* HasTenjinUploadADSCount = "HasTenjinUploadADSCount";
    static constexpr const char* HasTenjinUploadRVCount = "HasTenjinUploadRVCount";  // not used
    static constexpr const char* Has24UploadToConversionValue = "Has24UploadToConversionValue";
    static constexpr const char* NativeWidthSaved = "NativeWidthSaved";
    static constexpr const char* NativeHeightSaved = "NativeHeightSaved";

    // Interstitial pacing (KelvixInterstitialTimer).
    static constexpr const char* IV1ReachTimes = "IV1ReachTimes";
    static constexpr const char* IV2ReachTimes = "IV2ReachTimes";
    static constexpr const char* HasFirstShowIV1 = "HasFirstShowIV1";
    static constexpr const char* HasFirstShowIV2 = "HasFirstShowIV2";
};
