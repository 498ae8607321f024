/*
 * Registers the sprite list as a field of the struct.
 */
#include "game/climb/RadishSpriteData.h"

#include "engine/core/Registry.h"

RADISH_STRUCT(RadishSpriteData) { t.Field("radishSpriteArray", &RadishSpriteData::radishSpriteArray); }
