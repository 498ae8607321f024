/*
 * Registers the component with no fields of its own.
 */
#include "game/ui/RichTextWithCountUpInt.h"

#include "engine/core/Registry.h"

RADISH_COMPONENT(RichTextWithCountUpInt, TextWithCountUpInt) {}
