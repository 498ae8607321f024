/*
 * Starts LangText's Show with rich text turned on.
 */
#include "game/lang/LangTMP.h"

#include "engine/core/Registry.h"

void LangTMP::Start() { Show(true); }

RADISH_COMPONENT(LangTMP, LangText) {}
