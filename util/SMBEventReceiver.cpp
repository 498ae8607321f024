/*
 * Registers the event-raising state behaviour with the engine; its methods are inline.
 */
#include "util/SMBEventReceiver.h"

RADISH_STATE_BEHAVIOUR(SMBEventReceiver);
