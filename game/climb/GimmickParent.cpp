/*
 * Registers the shared base that derived gimmicks name when they register.
 */
#include "game/climb/GimmickParent.h"

RADISH_COMPONENT(GimmickParent, engine::Component) {}
