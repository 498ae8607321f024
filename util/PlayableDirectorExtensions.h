#pragma once
// Binding a timeline's stream to an object made at run time (the gacha's new costume).
#include <string>

namespace engine {
class Component;
class PlayableDirector;
}  // namespace engine

class PlayableDirectorExtensions {
public:
    // Binds the stream `bindName` of the director's timeline to the component's object. A
    // timeline without that stream binds nothing and logs an error naming the director and the
    // stream; the result says whether it was bound.
    static bool Bind(engine::PlayableDirector& playableDirector, const std::string& bindName,
                     engine::Component& component);
    // Bind with the component's object name as the stream name.
    static bool BindName(engine::PlayableDirector& playableDirector, engine::Component& component);
};
