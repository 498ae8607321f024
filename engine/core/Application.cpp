/*
 * Passes a quit request to the current world, if there is one.
 */
#include "engine/core/Application.h"

#include "engine/core/World.h"

namespace engine {

void Application::Quit() {
    if (World::HasCurrent()) World::Current().RequestQuit();
}

}  // namespace engine
