/*
 * Registers the manager with the engine; it has no fields to set.
 */
#include "platform/AssetBundleManager.h"

#include "engine/core/Registry.h"

RADISH_COMPONENT(AssetBundleManager, engine::Component) {}
