/*
 * Lowers the screen size by steps for a device that draws slowly. Start records the lower limits,
 * applies the stored factor and starts a measuring routine, whose only result is the
 * downResolution flag. OnDestroy acts on that flag, so an instance does not resize the screen
 * while it measures. A load-only instance measures nothing and applies the stored factor when it
 * is destroyed.
 */
#include "game/ui/ResolutionAdjustment.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "game/data/LocalCacheManager.h"
#include "game/data/MelvraStorageManager.h"

namespace {

// Whether this run has applied the stored factor.
struct SavedRateApplied : engine::WorldSystem {
    // Kept in the world, outside any one instance, because ChangeResolution scales the current
    // size and a second use of the factor would shrink it again.
    bool applied = false;
};

constexpr auto kSettings = MelvraStorageFilename::Settings_Data;

}  // namespace

float ResolutionAdjustment::MedianFramesPerSecond(std::vector<float> frameTimes) {
    if (frameTimes.empty()) return 0;
    std::sort(frameTimes.begin(), frameTimes.end());
    // Of four frame times this takes the third in order: 0.016, 0.017, 0.025 and 0.033 give 40
    // frames a second. One long frame hardly moves it, unlike a mean.
    float middle = frameTimes[frameTimes.size() / 2];
    return middle > 0 ? 1 / middle : 0;
}

void ResolutionAdjustment::ChangeResolution(float rate) {
    // Before the first start of the run there is no lower limit yet: the screen is it.
    int halfHeight = LocalCacheManager::Load<int>(DefaultScreenHalfHeightTag, engine::Screen::height() / 2);
    int halfWidth = LocalCacheManager::Load<int>(DefaultScreenHalfWidthTag, engine::Screen::width() / 2);
    // At a height of 1000 with a recorded half of 500, a rate of 0.8 gives 800 and 0.4 gives 500.
    int height = std::max(static_cast<int>(std::floor(static_cast<float>(engine::Screen::height()) * rate)),
                          halfHeight);
    int width =
        std::max(static_cast<int>(std::floor(static_cast<float>(engine::Screen::width()) * rate)), halfWidth);
    engine::Log::Info("Resolution " + std::to_string(width) + "x" + std::to_string(height));
    engine::Screen::SetResolution(width, height, false);
}

void ResolutionAdjustment::Start() {
    // Recorded before the factor is applied and only once, or half of a reduced size would become
    // the limit.
    if (!LocalCacheManager::Exists(DefaultScreenHalfHeightTag)) {
        LocalCacheManager::Save(DefaultScreenHalfHeightTag, engine::Screen::height() / 2);
        LocalCacheManager::Save(DefaultScreenHalfWidthTag, engine::Screen::width() / 2);
    }
    if (isLoadOnly) return;
    ApplySavedRate();
    // At the height limit a slow result could not lower the height further, so no measuring is
    // done.
    if (LocalCacheManager::Load<int>(DefaultScreenHalfHeightTag) < engine::Screen::height())
        StartMeasurement();
}

void ResolutionAdjustment::ApplySavedRate() {
    auto& loaded = engine::World::Current().System<SavedRateApplied>();
    if (loaded.applied || !MelvraStorageManager::Exists(kSettings, SavedRateTag)) return;
    loaded.applied = true;
    ChangeResolution(MelvraStorageManager::Load<float>(kSettings, SavedRateTag));
}

void ResolutionAdjustment::StartMeasurement() {
    // The desktop has no start-up splash screen to wait for.
    auto waited = std::make_shared<float>(0);
    // Shared, since the routine is called again each frame and must find its earlier samples.
    auto samples = std::make_shared<std::vector<float>>();
    const float offset = std::clamp(offsetTime, 1.0f, 10.0f);
    const size_t count = static_cast<size_t>(std::clamp(measurementFrameCount, 30, 120));
    StartRoutine([this, waited, samples, offset, count] {
        if (*waited < offset) {
            *waited += engine::Time::deltaTime();
            return engine::RoutineWait::NextFrame;
        }
        samples->push_back(engine::Time::deltaTime());
        if (samples->size() < count) return engine::RoutineWait::NextFrame;
        if (MedianFramesPerSecond(*samples) < kSlowFramesPerSecond) downResolution = true;
        return engine::RoutineWait::Done;
    });
}

void ResolutionAdjustment::OnDestroy() {
    if (isLoadOnly) {
        ApplySavedRate();
        return;
    }
    // Still false when the instance is destroyed before the last sample.
    if (!downResolution) return;
    ChangeResolution(kStep);
    float saved = MelvraStorageManager::LoadOrDefault<float>(kSettings, SavedRateTag, 1.0f);
    // A stored 0.8 becomes 0.64; with nothing stored it becomes 0.8.
    MelvraStorageManager::Save(kSettings, SavedRateTag, saved * kStep);
}

RADISH_COMPONENT(ResolutionAdjustment, engine::Component) {
    t.Field("isLoadOnly", &ResolutionAdjustment::isLoadOnly)
        .Field("offsetTime", &ResolutionAdjustment::offsetTime)
        .Field("measurementFrameCount", &ResolutionAdjustment::measurementFrameCount);
}
