/*
 * Turns named animation events into actions on the object that carries the component. The sound
 * entries end in the static PlaySE and PlayVoice, which put the folder in front of the name and do
 * nothing without a SoundManager; the vibration entries skip a missing VibrationManager the same
 * way. Awake finds the Animator that OnRandomInt later writes to. The registration at the end ties
 * the names used by content to the fields and methods.
 */
#include "game/audio/AnimationEventReceiver.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrationManager.h"

// The reference stays empty on an object without an Animator; OnRandomInt checks for that.
void AnimationEventReceiver::Awake() { animator = GetComponent<engine::Animator>(); }

void AnimationEventReceiver::OnEvent1() {
    try {
        onEvent1.Invoke();
    } catch (const std::out_of_range& e) {
        // Only std::out_of_range is caught, so other exceptions pass through unchanged. The new
        // one reads as path, space, old message.
        throw std::out_of_range(gameObject()->Path() + " " + e.what());
    }
}

void AnimationEventReceiver::OnEventArray(int index) {
    // The sign is tested before the cast, because -1 as size_t would be a huge number. With 3
    // events, 0 to 2 pass and 3 throws.
    if (index < 0 || static_cast<size_t>(index) >= eventArray.size())
        throw std::out_of_range(gameObject()->Path() + ": OnEventArray(" + std::to_string(index) +
                                ") but eventArray has " + std::to_string(eventArray.size()) + " events");
    eventArray[static_cast<size_t>(index)].Invoke();
}

void AnimationEventReceiver::OnRandomInt() {
    // Logged rather than thrown, so a missing Animator costs this one write and the caller goes
    // on.
    if (!animator) {
        engine::Log::Error("AnimationEventReceiver on " + gameObject()->Path() +
                           ": OnRandomInt without an Animator");
        return;
    }
    // With randomIntMin 1 and randomIntMax 4 the animator receives 1, 2 or 3.
    animator->SetInteger(randomIntHash, engine::Random::Range(randomIntMin, randomIntMax));
}

// The common end of the effect entries. The folder in front makes "se_pop" into
// "Sounds/SE/se_pop", which the sound manager takes as a full path; pitch is fixed at 1.
void AnimationEventReceiver::PlaySE(const std::string& filename, int maxCount, float volume) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySE(SoundManager::SEFolder + filename, maxCount, volume, 1);
}

// Voices go to a channel with its own volume, switch and player list, so they do not count towards
// the copy limits of effects.
void AnimationEventReceiver::PlayVoice(const std::string& filename, int maxCount, float volume) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayVoice(SoundManager::VoiceFolder + filename, maxCount, volume, 1);
}

// The result points into `lists`, so it holds only while that vector and the chosen list stay
// unchanged; both callers use it at once.
const std::string* AnimationEventReceiver::PickName(const std::vector<FilenameArray>& lists, int index) {
    if (index < 0 || static_cast<size_t>(index) >= lists.size()) return nullptr;
    const std::vector<std::string>& names = lists[static_cast<size_t>(index)].stringArray;
    // Has to come before the draw: an empty range still yields its lower bound, and index 0 does
    // not exist here.
    if (names.empty()) return nullptr;
    return &names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
}

void AnimationEventReceiver::OnPlaySE(const std::string& filename) { PlaySE(filename, 0, 1); }

// The event's float is not read. An intParameter of 2 lets two copies sound; a third request
// restarts the oldest instead.
void AnimationEventReceiver::OnPlaySEMaxCount(const engine::EventData& animationEvent) {
    PlaySE(animationEvent.stringParameter, animationEvent.intParameter, 1);
}

// No copy limit, so each event adds a copy. The float is multiplied by the channel volume: 0.5 on
// a channel at 0.5 plays at 0.25.
void AnimationEventReceiver::OnPlaySEVolume(const engine::EventData& animationEvent) {
    PlaySE(animationEvent.stringParameter, 0, animationEvent.floatParameter);
}

// The index chooses a list, not a name. The name is drawn anew on each call, so the same one can
// come twice in a row.
void AnimationEventReceiver::OnPlayRandomSE(int index) {
    if (const std::string* name = PickName(randomPlaySEFilenames, index)) PlaySE(*name, 0, 1);
}

void AnimationEventReceiver::OnPlayVoice(const std::string& filename) { PlayVoice(filename, 0, 1); }

// The limit counts copies in the voice list only, compared by clip name.
void AnimationEventReceiver::OnPlayVoiceMaxCount(const engine::EventData& animationEvent) {
    PlayVoice(animationEvent.stringParameter, animationEvent.intParameter, 1);
}

void AnimationEventReceiver::OnPlayVoiceVolume(const engine::EventData& animationEvent) {
    PlayVoice(animationEvent.stringParameter, 0, animationEvent.floatParameter);
}

void AnimationEventReceiver::OnPlayRandomVoice(int index) {
    if (const std::string* name = PickName(randomPlayVoiceFilenames, index)) PlayVoice(*name, 0, 1);
}

// The instance is looked up on each call and not kept, so the manager may appear or go away
// between two events.
void AnimationEventReceiver::OnPlayVibrationOnce() {
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->PlayVibrationOnce();
}

void AnimationEventReceiver::OnPlayVibrationOnceStrong() {
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->PlayVibrationOnceStrong();
}

void AnimationEventReceiver::OnPlayVibrationOnceWeak() {
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->PlayVibrationOnceWeak();
}

void AnimationEventReceiver::OnPlayVibrationDoubleStrong() {
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->PlayVibrationDoubleStrong();
}

void AnimationEventReceiver::OnPlayVibrationDoubleWeak() {
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->PlayVibrationDoubleWeak();
}

void AnimationEventReceiver::OnPlayVibrationTriple() {
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->PlayVibrationTriple();
}

// Destruction is deferred, so the handler that is running still finishes on a live object.
void AnimationEventReceiver::DestroyObject() { engine::Destroy(gameObject()); }

// Keeps the object and its components, so other code can activate it again, unlike DestroyObject.
void AnimationEventReceiver::DisableObject() { gameObject()->SetActive(false); }

// Describes the element type of the two random name lists registered below.
RADISH_STRUCT(FilenameArray) { t.Field("stringArray", &FilenameArray::stringArray); }

// Content refers to members by these strings, so changing one breaks the data that uses it. The
// animator and randomIntHash are left out because Awake and the field's initialiser supply them.
RADISH_COMPONENT(AnimationEventReceiver, engine::Component) {
    t.Field("randomIntMin", &AnimationEventReceiver::randomIntMin)
        .Field("randomIntMax", &AnimationEventReceiver::randomIntMax)
        .Field("randomPlaySEFilenames", &AnimationEventReceiver::randomPlaySEFilenames)
        .Field("randomPlayVoiceFilenames", &AnimationEventReceiver::randomPlayVoiceFilenames)
        .Field("onEvent1", &AnimationEventReceiver::onEvent1)
        .Field("onEvent2", &AnimationEventReceiver::onEvent2)
        .Field("onEvent3", &AnimationEventReceiver::onEvent3)
        .Field("eventArray", &AnimationEventReceiver::eventArray)
        .Method("OnEvent1", &AnimationEventReceiver::OnEvent1)
        .Method("OnEvent2", &AnimationEventReceiver::OnEvent2)
        .Method("OnEvent3", &AnimationEventReceiver::OnEvent3)
        .Method("OnEventArray", &AnimationEventReceiver::OnEventArray)
        .Method("OnRandomInt", &AnimationEventReceiver::OnRandomInt)
        .Method("OnPlaySE", &AnimationEventReceiver::OnPlaySE)
        .Method("OnPlaySEMaxCount", &AnimationEventReceiver::OnPlaySEMaxCount)
        .Method("OnPlaySEVolume", &AnimationEventReceiver::OnPlaySEVolume)
        .Method("OnPlayRandomSE", &AnimationEventReceiver::OnPlayRandomSE)
        .Method("OnPlayVoice", &AnimationEventReceiver::OnPlayVoice)
        .Method("OnPlayVoiceMaxCount", &AnimationEventReceiver::OnPlayVoiceMaxCount)
        .Method("OnPlayVoiceVolume", &AnimationEventReceiver::OnPlayVoiceVolume)
        .Method("OnPlayRandomVoice", &AnimationEventReceiver::OnPlayRandomVoice)
        .Method("OnPlayVibrationOnce", &AnimationEventReceiver::OnPlayVibrationOnce)
        .Method("OnPlayVibrationOnceStrong", &AnimationEventReceiver::OnPlayVibrationOnceStrong)
        .Method("OnPlayVibrationOnceWeak", &AnimationEventReceiver::OnPlayVibrationOnceWeak)
        .Method("OnPlayVibrationDoubleStrong", &AnimationEventReceiver::OnPlayVibrationDoubleStrong)
        .Method("OnPlayVibrationDoubleWeak", &AnimationEventReceiver::OnPlayVibrationDoubleWeak)
        .Method("OnPlayVibrationTriple", &AnimationEventReceiver::OnPlayVibrationTriple)
        .Method("DestroyObject", &AnimationEventReceiver::DestroyObject)
        .Method("DisableObject", &AnimationEventReceiver::DisableObject);
}
