#pragma once
// The trigger sender for zones authored as 3D trigger areas. The engine's physics is 2D only,
// so such a zone is a 2D collider too: this sender is the 2D one under the name content uses,
// with the same three events.
#include "game/climb/Trigger2DEventSender.h"

class TriggerEventSender : public Trigger2DEventSender {};
