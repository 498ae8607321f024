/*
 * Starts a chain of timers for each configured effect whenever the component is enabled: a delayed
 * call, then either a single play or a repeating timer. Both end in PlayOnce, which is silent
 * without a SoundManager.
 */
#include "game/audio/PlaySE.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/audio/SoundManager.h"
#include "util/TimedCalls.h"

void PlaySE::OnEnable() {
    for (const SEInfo& info : seInfoArray) Schedule(info);
}

void PlaySE::OnDestroy() { isDestroyed = true; }

void PlaySE::Schedule(const SEInfo& info) {
    // The entry is captured by value, because the callback runs after the reference has gone.
    TimedCalls::CallWaitForSeconds(this, info.Delay(), [this, info] {
        if (isDestroyed) return;
        if (info.Time() <= 0) {
            PlayOnce(info);
            return;
        }
        // Written as a negated comparison so that a NaN interval is caught as well.
        if (!(info.Interval() > 0)) {
            engine::Log::Error("PlaySE on " + gameObject()->Path() + ": \"" + info.filename +
                               "\" repeats for " + std::to_string(info.Time()) +
                               " s but its interval is not above 0; playing it once");
            PlayOnce(info);
            return;
        }
        TimedCalls::CallTimer(this, info.Time(), info.Interval(), [info](int) { PlayOnce(info); });
    });
}

void PlaySE::PlayOnce(const SEInfo& info) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(info.Filename(), info.MaxCount(), 1, 1);
}

RADISH_COMPONENT(PlaySE, engine::Component) { t.Field("seInfoArray", &PlaySE::seInfoArray); }
