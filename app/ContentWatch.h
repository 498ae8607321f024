#pragma once
// --watch: the window's scene reloads when a file under content/ changes (ContentReload); a
// changed sheet is checked and encrypted again by the build's sheet tool first.
#include "app/ContentPaths.h"
#include "engine/core/World.h"

namespace app {

// Watches the authored content of `content` (its last root). Throws std::runtime_error when the
// content folder cannot be watched, or is installed content (no sheet tool rebuilds it).
void WatchContent(engine::World& world, const ContentPaths& content);

}  // namespace app
