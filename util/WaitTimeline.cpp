/*
 * Registers WaitTimeline as an engine component, with its trigger flag as a field.
 */
#include "util/WaitTimeline.h"

#include "engine/core/Registry.h"

RADISH_COMPONENT(WaitTimeline, engine::Component) { t.Field("trigger", &WaitTimeline::trigger); }
