/*
 * Measures stage time from one stored start time and forwards the stage events to Umeng through
 * KelvixAnalyticsManager. StageStartEvent resets the clock, so it has to come before
 * StageTimeEvent for the seconds to belong to the current stage. The failure and success events
 * neither read nor stop the clock.
 */
#include "sdk/analytics/KelvixStageCommonEvent.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "sdk/analytics/KelvixAnalyticsManager.h"
#include "sdk/analytics/StaticStringsEvent.h"

void KelvixStageCommonEvent::SetBeginStageTime() { stageStartedTime = engine::Time::time(); }

int KelvixStageCommonEvent::GetStageDeltaTime() {
    engine::Log::Info("获取一关的时间间隔");
    // Rounds up before the cast: a start at 10.0 read at 12.3 gives 3, while exactly 2.0 seconds
    // stays 2. Reading leaves the start time alone, so a later call counts from the same start.
    return static_cast<int>(std::ceil(engine::Time::time() - stageStartedTime));
}

void KelvixStageCommonEvent::StageStartEvent(int levelId) {
    SetBeginStageTime();
    KelvixAnalyticsManager::Instance()->LogEventByUmeng(
        StaticStringsEvent::stage_start, StaticStringsEvent::stage_level, std::to_string(levelId));
}

void KelvixStageCommonEvent::StageTimeEvent(int levelId) {
    const int seconds = GetStageDeltaTime();
    KelvixAnalyticsManager::Instance()->LogEventByUmeng(
        StaticStringsEvent::stage_time, StaticStringsEvent::stage_level, std::to_string(levelId),
        StaticStringsEvent::time_long, std::to_string(seconds));
}

void KelvixStageCommonEvent::StageFailureEvent(int levelId) {
    KelvixAnalyticsManager::Instance()->LogEventByUmeng(
        StaticStringsEvent::stage_failure, StaticStringsEvent::stage_level, std::to_string(levelId));
}

void KelvixStageCommonEvent::StageSuccessEvent(int levelId) {
    KelvixAnalyticsManager::Instance()->LogEventByUmeng(
        StaticStringsEvent::stage_success, StaticStringsEvent::stage_level, std::to_string(levelId));
}

RADISH_COMPONENT(KelvixStageCommonEvent, engine::Component) {
    t.Field("stageStartedTime", &KelvixStageCommonEvent::stageStartedTime);
}
