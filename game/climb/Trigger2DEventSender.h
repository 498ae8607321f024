#pragma once
// Passes the contacts of this object's trigger area on as scene events, each with the other
// collider, so that a gimmick hears zones that sit on other objects (the farm hand's zones,
// the leaf's zone). Listeners wired in content pass the collider on with "dynamic": true.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider2D.h"

class Trigger2DEventSender : public engine::Component {
public:
    engine::EventOf<engine::Collider2D*> onEventTriggerEnter;
    engine::EventOf<engine::Collider2D*> onEventTriggerStay;
    engine::EventOf<engine::Collider2D*> onEventTriggerExit;

    void OnTriggerEnter2D(engine::Collider2D* other) override { onEventTriggerEnter.Invoke(other); }
    void OnTriggerStay2D(engine::Collider2D* other) override { onEventTriggerStay.Invoke(other); }
    void OnTriggerExit2D(engine::Collider2D* other) override { onEventTriggerExit.Invoke(other); }
};
