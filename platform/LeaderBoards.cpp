/*
 * Registers the leaderboard component, which has no fields to set.
 */
#include "platform/LeaderBoards.h"

#include "engine/core/Registry.h"

RADISH_COMPONENT(LeaderBoards, engine::Component) {}
