/*
 * Ties a component to a named stream of a director's timeline, after checking that the stream
 * exists.
 */
#include "util/PlayableDirectorExtensions.h"

#include "engine/anim/PlayableDirector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

bool PlayableDirectorExtensions::Bind(engine::PlayableDirector& playableDirector, const std::string& bindName,
                                      engine::Component& component) {
    // The asset is tested first because a director may have none, and the stream lookup would then
    // go through a null pointer.
    if (!playableDirector.playableAsset || !playableDirector.playableAsset->HasStream(bindName)) {
        engine::Log::Error("PlayableDirector on " + playableDirector.gameObject()->Path() +
                           ": the timeline has no stream '" + bindName + "' to bind " +
                           component.gameObject()->Path() + " to");
        return false;
    }
    playableDirector.SetGenericBinding(bindName, &component);
    return true;
}

bool PlayableDirectorExtensions::BindName(engine::PlayableDirector& playableDirector,
                                          engine::Component& component) {
    // The object's name at the time of the call picks the stream, so renaming the object changes
    // the match.
    return Bind(playableDirector, component.gameObject()->name(), component);
}
