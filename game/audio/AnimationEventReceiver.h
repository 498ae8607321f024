#pragma once
// The receiver of an animated object's animation events: the clips name these entries, which
// raise scene events, play sound effects, voices and vibrations, write a random animator
// integer, or remove the object. Game code also listens to the three numbered events (the
// climber's step sound, a root being fully out or fully in).
//
//   "events": [{"time": 0.3, "function": "OnEvent1"},
//              {"time": 0.5, "function": "OnPlaySEVolume", "string": "se_pop", "float": 0.5}]
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MethodArg.h"

// A list of sound names, one of which is picked at random.
struct FilenameArray {
    std::vector<std::string> stringArray;
};

class AnimationEventReceiver : public engine::Component {
public:
    int randomIntMin = 0;
    int randomIntMax = 0;  // exclusive
    std::vector<FilenameArray> randomPlaySEFilenames;
    std::vector<FilenameArray> randomPlayVoiceFilenames;
    engine::Event onEvent1;
    engine::Event onEvent2;
    engine::Event onEvent3;
    std::vector<engine::Event> eventArray;
    engine::Ref<engine::Animator> animator;  // the one on this object, found at creation
    int randomIntHash = engine::Animator::StringToHash("RandomInt");

    void Awake() override;

    // Raises onEvent1. A listener failing with std::out_of_range is reported again with this
    // object's path in front of its message, so that the animation at fault can be found.
    void OnEvent1();
    void OnEvent2() { onEvent2.Invoke(); }
    void OnEvent3() { onEvent3.Invoke(); }
    // An index outside eventArray throws std::out_of_range naming this object.
    void OnEventArray(int index);
    // Writes "RandomInt": uniform in [randomIntMin, randomIntMax), randomIntMin when empty.
    void OnRandomInt();

    // "Sounds/SE/<filename>" through the sound manager (no copy limit, volume 1, pitch 1).
    void OnPlaySE(const std::string& filename);
    // The event's text is the file name and its whole number the copy limit.
    void OnPlaySEMaxCount(const engine::EventData& animationEvent);
    // The event's text is the file name and its number the volume.
    void OnPlaySEVolume(const engine::EventData& animationEvent);
    // A random name of randomPlaySEFilenames[index]; nothing for an index outside the lists or
    // an empty list.
    void OnPlayRandomSE(int index);
    // The same four for voices, from the sound manager's voice folder.
    void OnPlayVoice(const std::string& filename);
    void OnPlayVoiceMaxCount(const engine::EventData& animationEvent);
    void OnPlayVoiceVolume(const engine::EventData& animationEvent);
    void OnPlayRandomVoice(int index);

    void OnPlayVibrationOnce();
    void OnPlayVibrationOnceStrong();
    void OnPlayVibrationOnceWeak();
    void OnPlayVibrationDoubleStrong();
    void OnPlayVibrationDoubleWeak();
    void OnPlayVibrationTriple();

    // Destroyed at the end of the frame.
    void DestroyObject();
    void DisableObject();

private:
    static void PlaySE(const std::string& filename, int maxCount, float volume);
    static void PlayVoice(const std::string& filename, int maxCount, float volume);
    // A random name of lists[index], or null when there is none to pick.
    static const std::string* PickName(const std::vector<FilenameArray>& lists, int index);
};
