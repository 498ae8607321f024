#pragma once
// Marks a deadly part (a root's tip, a thrown object, a worm): touching it fails the climb.
#include "engine/core/Component.h"

class FailCollider : public engine::Component {};
