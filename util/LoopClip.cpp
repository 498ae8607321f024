/*
 * Registers, during static initialisation, a factory for LoopTrack::TrackType that ignores its
 * JSON and returns a new LoopBehaviour on each call.
 */
#include "util/LoopClip.h"

#include "engine/anim/TimelineClipBehaviour.h"
#include "util/LoopTrack.h"

namespace {
const bool kRegistered = [] {
    engine::TimelineClipTypes::Register(LoopTrack::TrackType, [](const engine::Json&) {
        return std::unique_ptr<engine::TimelineClipBehaviour>(LoopClip().CreatePlayable());
    });
    return true;
}();
}  // namespace
