#pragma once
// Plays one clip at a time by name, without a controller (short camera moves such as a
// shake or a zoom). Events fire on the object's components as with an Animator; a clip
// played once stops at its end and leaves its last frame in place.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Component.h"

namespace engine {

class Animation : public Component, private AnimationSystem::Client {
public:
    std::shared_ptr<AnimationClip> clip;                // played by Play() and automatically
    std::vector<std::shared_ptr<AnimationClip>> clips;  // the clips Play(name) can find
    bool playAutomatically = true;                      // play `clip` each time this becomes active
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    void Play();
    // Plays the clip of that name (among `clips` and `clip`); one already playing is not
    // rewound. A name not found logs a warning.
    void Play(const std::string& name);
    void Stop();
    void Rewind();
    bool isPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const { return playing_ && current_ && current_->name == name; }
    double time() const { return time_; }
    // Advances by `seconds` now, as the frame loop does each frame.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    void AnimateStep(float dt, float unscaledDt) override;
    void StartClip(const std::shared_ptr<AnimationClip>& c);

    std::shared_ptr<AnimationClip> current_;
    ClipBinding binding_;
    double time_ = 0;
    bool fresh_ = true;
    bool playing_ = false;
};

}  // namespace engine
