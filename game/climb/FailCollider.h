#pragma once
// Marks a deadly part (a root's tip, a thrown object, a worm): touching it fails the climb.
// `cause` is what the fail screen names as having got her.
#include "engine/core/Component.h"
#include "game/climb/StageTypes.h"

class FailCollider : public engine::Component {
public:
    FailCause cause = FailCause::Root;
};
