/*
 * Registers the three contact events as fields, so content can wire listeners to them; the
 * forwarding is inline in the header.
 */
#include "game/climb/Trigger2DEventSender.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

RADISH_COMPONENT(Trigger2DEventSender, engine::Component) {
    t.Field("onEventTriggerEnter", &Trigger2DEventSender::onEventTriggerEnter)
        .Field("onEventTriggerStay", &Trigger2DEventSender::onEventTriggerStay)
        .Field("onEventTriggerExit", &Trigger2DEventSender::onEventTriggerExit);
}
