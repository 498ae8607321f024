/*
 * Stands between the game and the ad back end: it requests loads, starts shows, and surrounds
 * their outcomes with analytics, sound control and show counts. Init comes first, because it
 * creates the adapter the other methods use. A show goes from the readiness check to the adapter,
 * then through OnVideoStatus or OnIntersitialStatus, which prepare the next load when the ad
 * closes. Counts and one-time flags are kept in the player preferences, so they outlast a run.
 */
#include "sdk/KelvixAdManager.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/host/Host.h"
#include "sdk/AudioAdaper.h"
#include "sdk/KelvixAnalyticsCalls.h"
#include "sdk/KelvixSDKAdapter.h"
#include "sdk/KelvixUtils.h"
#include "sdk/KelvixUtilsInner.h"
#include "sdk/StaticOnlineParams.h"
#include "sdk/StaticOtherConfig.h"
#include "sdk/StaticStringsPlayerPrefs.h"
#include "sdk/VxiOSAdManager.h"
#include "util/Format.h"
#include "util/TimedCalls.h"

using engine::Log;
using Prefs = StaticStringsPlayerPrefs;

namespace {

constexpr const char* kAdPosition = "ad_position";

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// When strtof reads no number it leaves end at the start of the text, and the result is 0. So
// "320.5" gives 320.5, "12abc" gives 12 and "abc" gives 0. SetNativeBoundsFist takes 0 as no size
// stored.
float ParseSavedSize(const std::string& text) {
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    return end == text.c_str() ? 0.0f : v;
}

}  // namespace

void KelvixAdManager::Init() {
    // The logger is on unless switched off; this only ever switches it off.
    if (!StaticOtherConfig::IsDebugLog) Log::SetLevel(engine::LogLevel::None);
    // A repeated Init still applies the log switch above, but does not create the adapter or start
    // the loads again.
    if (m_initialized) return;
    m_initialized = true;

    NativeWidth = ParseSavedSize(KelvixUtils::GetPlayerPrefsStringByKey(Prefs::NativeWidthSaved, "0"));
    NativeHeight = ParseSavedSize(KelvixUtils::GetPlayerPrefsStringByKey(Prefs::NativeHeightSaved, "0"));

    kelvixAds = KelvixSDKAdapter::Instance();
    kelvixAds->Init();

    Log::Info("[KelvixAdManager] before loadads.");
    Log::Info("[KelvixAdManager] IEnumerator LoadAds.");
    Log::Info("[KelvixAdManager] 初始化激励视频");
    LoadVideo();
    engine::Ref<KelvixAdManager> self(this);
    // The first interstitial load follows the first video load by two seconds. The Ref is tested
    // because the manager may have gone in the meantime.
    TimedCalls::CallWaitForSeconds(this, 2.0f, [self] {
        if (!self) return;
        Log::Info("[KelvixAdManager] 初始化插屏");
        self->LoadInterstitial();
        // The sequence's last 2-second wait ends it; nothing follows.
        TimedCalls::CallWaitForSeconds(self.get(), 2.0f, {});
    });
}

// Before Init there is no adapter: nothing is ready and nothing loads.
bool KelvixAdManager::HasAdapter() const {
    if (!kelvixAds) Log::Warning("[KelvixAdManager] used before Init; no advertisement");
    return kelvixAds != nullptr;
}

void KelvixAdManager::LoadVideo() {
    if (!HasAdapter()) return;
    // Without a network the request is dropped and no later attempt is scheduled. The next
    // IsReadyVideo, a refused ShowVideo or a closing video asks again.
    if (!engine::Host::NetworkReachable()) {
        Log::Info("Kelvix: Don't load video for NetworkReachability.NotReachable");
        return;
    }
    engine::Ref<KelvixAdManager> self(this);
    // A successful load restores the full retry count. A failed one goes to ReloadVideo, which
    // comes back here while retries remain.
    kelvixAds->LoadVideo([self](bool loaded) {
        if (!self) return;  // a late answer for a manager of an ended run
        if (loaded)
            self->m_videoRetryTimes = RETRY_TIMES_COUNT;
        else
            self->ReloadVideo();
    });
}

// Retries follow at once, without a delay. With m_videoRetryTimes at 3, failures lower it to 2, 1
// and 0, each with a new load; the next failure finds 0, restores the full count and ends the
// chain. Refilling on the way out gives the next independent LoadVideo its own set of retries. A
// missing network also ends the chain, but leaves the count as it is.
void KelvixAdManager::ReloadVideo() {
    Log::Info(Format("Kelvix: ReLoadVideo, times : {0}", m_videoRetryTimes));
    if (!engine::Host::NetworkReachable()) {
        Log::Info("Kelvix: Don't Reload video for NetworkReachability.NotReachable");
        return;
    }
    if (m_videoRetryTimes <= 0) {
        m_videoRetryTimes = RETRY_TIMES_COUNT;
        return;
    }
    --m_videoRetryTimes;
    LoadVideo();
}

void KelvixAdManager::LoadInterstitial() {
    if (!HasAdapter()) return;
    if (!engine::Host::NetworkReachable()) {
        Log::Info("Kelvix: Don't load interstitial for NetworkReachability.NotReachable");
        return;
    }
    engine::Ref<KelvixAdManager> self(this);
    kelvixAds->LoadInterstitial([self](bool loaded) {
        if (!self) return;
        if (loaded) {
            Log::Info("加载插屏广告成功");
            self->m_intersRetryTimes = RETRY_TIMES_COUNT;
            // No delayed call is ever pending on the manager (the preload sequence is a
            // routine, not a delayed call), so there is nothing to cancel here.
        } else {
            // Not retried: the next show attempt or close loads again.
            Log::Info(Format("加载插屏广告失败，重新加载：{0}", self->m_intersRetryTimes));
        }
    });
}

// Uses up one retry for each load it starts. At zero it only restores the count, and the call
// after that loads again.
void KelvixAdManager::ReloadInterstitial() {
    Log::Info(Format("Kelvix: ReLoadInterstitial, times:{0}", m_intersRetryTimes));
    if (m_intersRetryTimes <= 0) {
        m_intersRetryTimes = RETRY_TIMES_COUNT;
        return;
    }
    --m_intersRetryTimes;
    LoadInterstitial();
}

// Moves only the counter, down to zero and then back to the full count; it requests no load.
void KelvixAdManager::ReloadNative() {
    Log::Info(Format("Kelvix: ReloadNative. times : {0}", m_nativeRetryTimes));
    if (m_nativeRetryTimes <= 0)
        m_nativeRetryTimes = RETRY_TIMES_COUNT;
    else
        --m_nativeRetryTimes;
}

// Has a side effect: a negative answer also requests a load, so frequent polling means frequent
// requests. IsReadyIntersitial, by contrast, only asks.
bool KelvixAdManager::IsReadyVideo() {
    if (!HasAdapter()) return false;
    if (kelvixAds->IsReadyVideo()) {
        Log::Info("[KelvixAdManager] IsReadyVideo = true. ");
        return true;
    }
    LoadVideo();
    Log::Info("[KelvixAdManager] IsReadyVideo = false. ");
    return false;
}

// Returns true when the show was handed to the adapter, not when the video was watched; the
// outcome arrives through the callback. When no video is ready, the callback receives FAIL before
// this returns false, so a caller that handles both would handle one refusal twice.
bool KelvixAdManager::ShowVideo(std::function<void(KelvixVideoStatus)> callback,
                                const KelvixVideoPlace& videoPlace) {
    // Copied because the status callback below can run after the caller's videoPlace is gone.
    const std::string place = videoPlace.ClickPlace;
    // The click is reported before readiness is known, so it covers refused attempts too.
    KelvixAnalyticsCalls::Umeng("ad_button_click", kAdPosition, place);
    if (HasAdapter() && kelvixAds->IsReadyVideo()) {
        KelvixAnalyticsCalls::Umeng("isready_rv_success", kAdPosition, place);
        engine::Ref<KelvixAdManager> self(this);
        // If the manager no longer exists when a status arrives, the caller's callback is not
        // called either.
        kelvixAds->ShowVideo([self, callback, place](KelvixVideoStatus status) {
            if (self) self->OnVideoStatus(status, callback, place);
        });
        return true;
    }
    if (callback) callback(KelvixVideoStatus::FAIL);
    Log::Info("Kelvix: Don't show Video for hasAdReady is NO");
    KelvixAnalyticsCalls::Umeng("isready_rv_failure", kAdPosition, place);
    // Prepares for the next attempt. Before Init this does nothing, since LoadVideo makes its own
    // adapter check.
    LoadVideo();
    return false;
}

// Does the manager's own work for a status first, then passes the status on to the caller,
// including kinds not handled here. SHOW and CLOSE belong together: the first pauses the game's
// sound, the second sets it again and loads the next video.
void KelvixAdManager::OnVideoStatus(KelvixVideoStatus status,
                                    const std::function<void(KelvixVideoStatus)>& callback,
                                    const std::string& place) {
    switch (status) {
        case KelvixVideoStatus::FAIL:
            KelvixAnalyticsCalls::Umeng("rv_ad_show_fail", kAdPosition, place);
            break;
        case KelvixVideoStatus::SHOW:
            AudioAdaper::Pause();
            Log::Info("UMENG 播激励视频上报打点");
            KelvixAnalyticsCalls::Umeng("rv_ad_show", kAdPosition, place);
            KelvixAnalyticsCalls::Umeng("ivrv_ad_show");
            CheckIn24UploadToConversionValue();
            IncreateVideoAndIntersitialShowCount(true);
            break;
        case KelvixVideoStatus::CLOSE:
            AudioAdaper::SetGameSound();
            LoadVideo();
            break;
        default:
            break;
    }
    if (callback) callback(status);
}

bool KelvixAdManager::IsReadyIntersitial() {
    bool ready = HasAdapter() && kelvixAds->IsReadyIntersitial();
    Log::Info(std::string("[KelvixAdManager] isReadyInter : ") + TrueFalse(ready));
    return ready;
}

// The extraParam text is reported as the ad position, but only once a status arrives; the
// readiness events here carry no position. A refused show tells the callback FAIL and then
// requests a load.
void KelvixAdManager::ShowInterstitial(std::function<void(KelvixIntersitialStatus)> callback,
                                       const std::string& extraParam) {
    Log::Info("[KelvixAdManager] Show Interstitial ");
    if (HasAdapter() && kelvixAds->IsReadyIntersitial()) {
        KelvixAnalyticsCalls::Umeng("isready_iv_success");
        engine::Ref<KelvixAdManager> self(this);
        kelvixAds->ShowIntersitial([self, callback, extraParam](KelvixIntersitialStatus status) {
            if (self) self->OnIntersitialStatus(status, callback, extraParam);
        });
        return;
    }
    if (callback) callback(KelvixIntersitialStatus::FAIL);
    KelvixAnalyticsCalls::Umeng("isready_iv_failure");
    LoadInterstitial();
}

void KelvixAdManager::OnIntersitialStatus(KelvixIntersitialStatus status,
                                          const std::function<void(KelvixIntersitialStatus)>& callback,
                                          const std::string& place) {
    // SHOW ends here and is not passed to the callback, unlike for videos. A caller therefore
    // hears only of the outcome, never of the start.
    if (status == KelvixIntersitialStatus::SHOW) {
        AudioAdaper::Pause();
        Log::Info("[KelvixAdManager] UMENG 插屏SHOW上报");
        KelvixAnalyticsCalls::Umeng("iv_ad_show", kAdPosition, place);
        KelvixAnalyticsCalls::Umeng("ivrv_ad_show");
        CheckIn24UploadToConversionValue();
        IncreateVideoAndIntersitialShowCount(false);
        return;
    }
    // Any status other than SHOW is treated as the end of the ad: sound is reset, the caller is
    // told and the next interstitial is requested, for FAIL as well.
    AudioAdaper::Reset();
    if (callback) callback(status);
    AudioAdaper::SetGameSound();
    LoadInterstitial();
    if (status == KelvixIntersitialStatus::FAIL)
        KelvixAnalyticsCalls::Umeng("iv_ad_show_failed", kAdPosition, place);
}

// Counts a shown ad, but only while isFirstDayLogin holds; otherwise it changes nothing and
// returns false. The result says whether the combined total has reached the online limit, not
// whether the event was sent by this call.
bool KelvixAdManager::IncreateVideoAndIntersitialShowCount(bool video) {
    if (!KelvixUtilsInner::Instance()->isFirstDayLogin) return false;
    const char* key = video ? Prefs::VideoShowCount : Prefs::IntersitialShowCount;
    KelvixUtils::SavePlayerPrefsIntByKeyValue(key, KelvixUtils::GetPlayerPrefsIntByKey(key, 0) + 1);
    // Read back after the save, so the total includes the present show. With 6 videos and 3
    // interstitials stored and a limit of 10, another video makes 7 + 3 = 10 and reaches it.
    const int total = KelvixUtils::GetPlayerPrefsIntByKey(Prefs::VideoShowCount, 0) +
                      KelvixUtils::GetPlayerPrefsIntByKey(Prefs::IntersitialShowCount, 0);
    auto& params = StaticOnlineParams::Current();
    Log::Info(Format("激励视频+插屏次数：{0}, rv onlineCount : {1} , iv onlineCount : {2}", total,
                     params.NewUserRVCountOnlineParams.DefaultValue(),
                     params.NewUserAdsCountOnlineParams.DefaultValue()));
    // Only NewUserAdsCountOnlineParams decides; the video limit is merely logged above.
    const bool reached = total >= params.NewUserAdsCountOnlineParams.IntValue();
    if (reached) {
        // The old flag is read before it is overwritten, so the event goes out the first time the
        // limit is reached. The eleventh show in the example still returns true but finds the flag
        // at 1 and sends nothing.
        const int sent = KelvixUtils::GetPlayerPrefsIntByKey(Prefs::HasTenjinUploadADSCount, 0);
        KelvixUtils::SavePlayerPrefsIntByKeyValue(Prefs::HasTenjinUploadADSCount, 1);
        if (sent == 0) {
            Log::Info(Format("看视频广告达到{0}次，上报tenjin. ", total));
            KelvixAnalyticsCalls::TenjinEvent("new_user_ads_count");
        }
    }
    return reached;
}

// Makes the conversion update once: a stored flag of 1 ends later calls early. A user who is not
// new leaves the flag unset, so the test is repeated at the next shown ad.
void KelvixAdManager::CheckIn24UploadToConversionValue() {
    Log::Info("CheckIn24UploadToConversionValue");
    if (KelvixUtils::GetPlayerPrefsIntByKey(Prefs::Has24UploadToConversionValue, 0) == 1) return;
    if (!KelvixUtils::isNewUser()) return;
    Log::Info("UpdateConversionValue 000011");
    VxiOSAdManager::Instance()->UpdateConversionValue(0b000011);
    // Saved after the update, so an exception from that call leaves the flag unset and the next
    // show tries again.
    KelvixUtils::SavePlayerPrefsIntByKeyValue(Prefs::Has24UploadToConversionValue, 1);
}

void KelvixAdManager::LoadBanner() { Log::Info("Kelvix: LoadBanner"); }
void KelvixAdManager::ForceReloadBanner() { Log::Info("Kelvix: ForceReloadBanner"); }

void KelvixAdManager::HideBanner(bool clean) {
    Log::Info(std::string("in KelvixAdManager, HideBanner, _clean:") + TrueFalse(clean));
}

// These two test the pointer directly instead of through HasAdapter, so asking before Init gives
// false without a warning in the log.
bool KelvixAdManager::IsReadyBanner() { return kelvixAds && kelvixAds->IsReadyBanner(); }
bool KelvixAdManager::IsReadyNative() { return kelvixAds && kelvixAds->IsReadyNative(); }

void KelvixAdManager::HideNative(bool clean) {
    if (kelvixAds) kelvixAds->RemoveNative(clean);
}

// Returns false when no native ad is ready, without requesting one. The frame goes to the adapter
// unchanged; the stored NativeWidth and NativeHeight play no part.
bool KelvixAdManager::ShowNative(float x, float y, float width, float height) {
    Log::Info("ShowNative()");
    Log::Info("[KelvixAdManager] ShowNative with frame, before isReadyNative");
    if (!IsReadyNative()) return false;
    Log::Info(
        Format("Kelvix: ShowNative, x : {0} , y : {1} , width : {2} , height : {3}", x, y, width, height));
    kelvixAds->ShowNative(x, y, width, height);
    return true;
}

void KelvixAdManager::SetNativeBoundsFist(float width, float height) {
    // The first size wins: once either value differs from zero, later calls are ignored. After 320
    // by 250 is stored, 640 by 100 changes nothing, even in a later run, because Init restores the
    // saved size. Call it after Init for that reason.
    if (std::fabs(NativeWidth) >= 1e-6f || std::fabs(NativeHeight) >= 1e-6f) return;
    Log::Info(Format("inner ---- SetNativeBoundsFist, width : {0} , height : {1}", width, height));
    NativeWidth = width;
    NativeHeight = height;
    // Written as text because Init reads both sizes back through ParseSavedSize.
    KelvixUtils::SavePlayerPrefsStringByKeyValue(Prefs::NativeWidthSaved, Format("{0}", width));
    KelvixUtils::SavePlayerPrefsStringByKeyValue(Prefs::NativeHeightSaved, Format("{0}", height));
}

RADISH_COMPONENT(KelvixAdManager, engine::Component) {
    t.Field("m_bannerRetryTimes", &KelvixAdManager::m_bannerRetryTimes)
        .Field("m_intersRetryTimes", &KelvixAdManager::m_intersRetryTimes)
        .Field("m_videoRetryTimes", &KelvixAdManager::m_videoRetryTimes)
        .Field("m_nativeRetryTimes", &KelvixAdManager::m_nativeRetryTimes)
        .Field("m_initialized", &KelvixAdManager::m_initialized)
        .Field("NativeWidth", &KelvixAdManager::NativeWidth)
        .Field("NativeHeight", &KelvixAdManager::NativeHeight);
}
