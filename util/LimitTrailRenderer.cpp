/*
 * Keeps a queue of aged world positions and rebuilds from it, each LateUpdate, the points the line
 * renderers draw. Trim does both cuts: it drops old samples from the front of worldList_, then
 * walks back from the newest to fill localList_ up to `length`. AddPosition shifts the samples
 * alone, so the drawn points follow at the next LateUpdate.
 */
#include "util/LimitTrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

void LimitTrailRenderer::OnEnable() {
    worldList_.clear();
    localList_.clear();
}

void LimitTrailRenderer::InsertPosition(engine::Vector3 position, float deltaTime) {
    worldList_.emplace_back(deltaTime, position);
}

void LimitTrailRenderer::AddPosition(engine::Vector3 offset) {
    for (auto& sample : worldList_) sample.second = sample.second + offset;
}

void LimitTrailRenderer::LateUpdate() {
    float dt = engine::Time::deltaTime();
    // Ageing comes before the insert, so this frame's sample starts at age 0.
    for (auto& sample : worldList_) sample.first += dt;
    InsertPosition(transform()->position(), 0);
    Trim();
    for (const auto& line : lineRendererArray)
        if (line) line->positions = localList_;
}

void LimitTrailRenderer::Trim() {
    // A sample goes once the one after it is too old as well, so the trail reaches back to
    // `time` seconds ago and never shrinks below two samples.
    while (worldList_.size() > 2 && worldList_[1].first > time) worldList_.pop_front();
    localList_.clear();
    float used = 0;
    for (auto it = worldList_.rbegin(); it != worldList_.rend(); ++it) {
        engine::Vector3 p = it->second;
        if (localList_.empty()) {
            localList_.push_back(p);
            continue;
        }
        engine::Vector3 last = localList_.back();
        float segment = engine::Vector3::Distance(last, p);
        if (used + segment <= length) {
            localList_.push_back(p);
            used += segment;
            continue;
        }
        // Cuts the segment where the length runs out: with length 10, used 8 and segment 4, the
        // last point lies (10 - 8) / 4 = 0.5 of the way to p. For a length of zero or more the
        // segment is longer than what is left, so the divisor is above zero.
        localList_.push_back(last + (p - last) * ((length - used) / segment));
        break;
    }
}

RADISH_COMPONENT(LimitTrailRenderer, engine::Component) {
    t.Field("time", &LimitTrailRenderer::time)
        .Field("length", &LimitTrailRenderer::length)
        .Field("lineRendererArray", &LimitTrailRenderer::lineRendererArray);
}
