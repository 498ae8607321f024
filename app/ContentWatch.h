#pragma once
// --watch: the window's scene reloads when a file under content/ changes (ContentReload); a
// changed sheet is checked and encrypted again by the build's sheet tool first.
#include "engine/core/World.h"

namespace app {

// Throws std::runtime_error when the content folder cannot be watched.
void WatchContent(engine::World& world);

}  // namespace app
