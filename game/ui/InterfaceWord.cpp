/*
 * Registers the word id as a named field of the component.
 */
#include "game/ui/InterfaceWord.h"

#include "engine/core/Registry.h"

RADISH_COMPONENT(InterfaceWord, engine::Component) {
    t.Field("localizeTextId", &InterfaceWord::localizeTextId);
}
