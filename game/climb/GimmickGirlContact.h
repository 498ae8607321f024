#pragma once
// The climber behind a contact: the Girl on the other collider's object, or null for anything
// else that touches a gimmick.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/climb/Girl.h"

inline Girl* GirlOf(const engine::Collider2D* other) { return other ? other->GetComponent<Girl>() : nullptr; }
