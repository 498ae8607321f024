/*
 * Runs a 2D particle effect on the CPU: each Update ages the live particles, then emits new ones
 * from a rate and from timed bursts, and Draw adds them to the draw list as sprites or plain
 * squares with optional trails. Two flags carry the state: one says the system is being simulated,
 * the other that it still emits, so an effect can stop emitting and let its last particles die.
 * Births and deaths can set off other systems, which the parent switches on directly. The last
 * part reads, writes and registers the settings.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"

RADISH_ENUM(engine::MinMaxCurve::Mode, "Constant", "Curve", "TwoConstants", "TwoCurves");

namespace engine {

// Linear between keys, which must be sorted by x, and held flat outside them; without keys it is
// 1. Keys (0, 0) and (0.5, 1) give 0.5 at t = 0.25. Two keys on the same x make a step: the
// earlier value holds at that x, the later one just past it.
float ParticleCurve::Evaluate(float t) const {
    if (keys.empty()) return 1;
    if (t <= keys.front().x) return keys.front().y;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].x) {
            float span = keys[i].x - keys[i - 1].x;
            return Mathf::Lerp(keys[i - 1].y, keys[i].y, span > 0 ? (t - keys[i - 1].x) / span : 1);
        }
    return keys.back().y;
}

MinMaxCurve MinMaxCurve::Between(float lo, float hi) {
    MinMaxCurve c;
    c.mode = Mode::TwoConstants;
    c.constantMin = lo;
    c.constantMax = hi;
    return c;
}

// The two random modes draw a new number on each call, so the same t gives different results.
// TwoCurves evaluates both curves at t and picks a point between them.
float MinMaxCurve::Evaluate(float t) const {
    switch (mode) {
        case Mode::Curve:
            return curve.Evaluate(t);
        case Mode::TwoConstants:
            return Mathf::LerpUnclamped(constantMin, constantMax, Random::value());
        case Mode::TwoCurves:
            return Mathf::LerpUnclamped(curveMin.Evaluate(t), curveMax.Evaluate(t), Random::value());
        default:
            return constant;
    }
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // The clock restarts only from idle. After a Stop with particles still alive, Play resumes
    // emission where the cycle was.
    if (!playing_) {
        time_ = 0;
        emitDebt_ = 0;
        // One counter per burst, because Simulate indexes both lists with the same i.
        burstsDone_.assign(bursts.size(), 0);
    }
    playing_ = emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
    // With particles left the system stays playing, since Simulate does nothing otherwise and they
    // would freeze; Simulate clears the flag after the last one dies.
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::AddSubEmitter(ParticleSystem* system, ParticleSubEmitterType type) {
    // A sub-emitter plays only when its parent tells it to.
    system->playOnAwake = false;
    // Clears what it may already have emitted and leaves it idle. The system must not be null.
    system->Stop(true);
    subEmitters_.emplace_back(system, type);
}

// Particle positions are stored in world space or relative to the object. In the relative case the
// origin is zero and Draw adds the object's position, so live particles follow it when it moves.
Vector3 ParticleSystem::Origin() const { return worldSpace ? transform()->position() : Vector3{}; }

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::EmitAt(Vector3 position, int count) {
    // Spawn appends, so everything from this index on is new. Each newcomer keeps its offset from
    // the origin: spawned at x = 2.5 around an origin of 2 and sent to 10, it lands at 10.5.
    size_t first = particles_.size();
    Spawn(count);
    for (size_t i = first; i < particles_.size(); ++i)
        particles_[i].position = particles_[i].position + position - Origin();
}

void ParticleSystem::Spawn(int count) {
    // The start curves are read at the fraction of the cycle that has passed, the same for the
    // whole batch.
    float systemT = duration > 0 ? time_ / duration : 0;
    Vector3 up = worldSpace ? transform()->up() : Vector3{0, 1, 0};
    // An upright object gives 90 degrees, so a shapeAngle of 30 spreads directions from 60 to 120.
    // From 360 up, the full circle is used.
    float baseAngle = std::atan2(up.y, up.x) * kRad2Deg;
    // At maxParticles the rest of the batch is dropped, not postponed.
    for (int n = 0; n < count && static_cast<int>(particles_.size()) < maxParticles; ++n) {
        Particle p;
        float angle = baseAngle + (shapeAngle >= 360 ? Random::Range(0.0f, 360.0f)
                                                     : Random::Range(-shapeAngle, shapeAngle));
        Vector3 dir{std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad), 0};
        p.position = Origin() + dir * (shapeRadius * Random::value());
        p.velocity = dir * startSpeed.Evaluate(systemT);
        // The floor keeps the lifetime above zero, as Draw divides the age by it.
        p.lifetime = std::max(1e-3f, startLifetime.Evaluate(systemT));
        p.size = startSize.Evaluate(systemT);
        p.color = startColor == startColorMax ? startColor
                                              : Color::Lerp(startColor, startColorMax, Random::value());
        particles_.push_back(p);
        for (auto& [sub, type] : subEmitters_)
            if (sub && type == ParticleSubEmitterType::Birth) {
                // Set before emitting, because EmitAt does not start a system and its particles
                // would not move. Its emitting flag stays off, so its own rate and bursts do not
                // run.
                sub->playing_ = true;
                sub->EmitAt(p.position, 1);
            }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (!playing_) return;
    // Age, move and retire the live particles first, so newborns start at their origin.
    float g = gravityModifier * 9.81f;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already counts in this step's
        // move.
        p.velocity.y -= g * dt;
        p.position += p.velocity * dt;
        if (trailsEnabled) {
            p.trail.push_back(p.position);
            // Trail length is counted in points: a trailLifetime of 0.5 s at steps of 1/64 s keeps
            // 32. At least two stay, the fewest that make a ribbon.
            size_t keep = static_cast<size_t>(std::max(2.0f, trailLifetime / std::max(dt, 1e-4f)));
            if (p.trail.size() > keep)
                p.trail.erase(p.trail.begin(), p.trail.end() - static_cast<long>(keep));
        }
    }
    for (auto it = particles_.begin(); it != particles_.end();) {
        if (it->age < it->lifetime) {
            ++it;
            continue;
        }
        // Copied first, because erasing destroys the particle while the death emitters still need
        // its place.
        Vector3 at = it->position;
        it = particles_.erase(it);
        for (auto& [sub, type] : subEmitters_)
            if (sub && type == ParticleSubEmitterType::Death) {
                sub->playing_ = true;
                sub->EmitAt(at, 1);
            }
    }
    if (emitting_) {
        float from = time_, to = time_ + dt;
        // Rate: whole particles owed so far this cycle.
        emitDebt_ += std::max(0.0f, rateOverTime.Evaluate(duration > 0 ? from / duration : 0)) * dt;
        // Only whole particles are spawned and the fraction is carried over: a rate of 10 at a
        // step of 0.25 s owes 2.5, so 2 appear now and 3 in the next step. Without the carry, low
        // rates would emit nothing.
        int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Spawn(due);
        for (size_t i = 0; i < bursts.size(); ++i) {
            const ParticleBurst& b = bursts[i];
            // Catches up on every shot due before the end of this step: a burst at 0.5 repeating
            // each 0.25 has fired three times once the clock reaches 1.1. A cycles value of 0 sets
            // no limit, and the floor on the interval makes the loop end.
            while ((b.cycles == 0 || burstsDone_[i] < b.cycles) &&
                   b.time + burstsDone_[i] * std::max(b.repeatInterval, 1e-3f) < to) {
                Spawn(b.count);
                ++burstsDone_[i];
            }
        }
        time_ = to;
        if (time_ >= duration) {
            if (looping) {
                // Subtracting rather than zeroing keeps the overshoot: with a duration of 5, a
                // clock at 5.02 goes on from 0.02 and the rhythm does not drift.
                time_ -= duration;
                burstsDone_.assign(bursts.size(), 0);
            } else {
                emitting_ = false;
            }
        }
    }
    // Going idle only now means that the next Play starts a fresh cycle.
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

namespace {
// One strip through the trail's points, each widened along the mean of its neighbours'
// normals, so that the pieces join without gaps or overlaps.
void AddRibbon(DrawList& dl, const std::vector<Vector3>& trail, Vector3 offset, float width, Color c) {
    std::vector<Vertex> v;
    std::vector<int> idx;
    size_t n = trail.size();
    for (size_t i = 0; i < n; ++i) {
        // The end points have one neighbour, so they stand in for the other and take the direction
        // of their single segment.
        Vector2 prev = trail[i > 0 ? i - 1 : i], next = trail[i + 1 < n ? i + 1 : i];
        Vector2 d = (next - prev).Normalized();
        Vector2 side = Vector2{-d.y, d.x} * (width * 0.5f);
        Vector2 at = trail[i] + offset;
        v.push_back({at - side, c, {}});
        v.push_back({at + side, c, {}});
        if (i > 0) {
            // The first vertex of the previous pair. At i = 1 it is 0, and the triangles 0, 2, 3
            // and 0, 3, 1 fill the piece between the pairs.
            int b = static_cast<int>(2 * (i - 1));
            idx.insert(idx.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
        }
    }
    dl.AddTriangles(nullptr, v, idx);
}
}  // namespace

void ParticleSystem::Draw(RenderContext& ctx) {
    Vector3 offset = worldSpace ? Vector3{} : transform()->position();
    Color tint = MaterialColor();
    for (const Particle& p : particles_) {
        // Runs from 0 at birth towards 1 at death, the input of both lifetime curves.
        float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
        float size = p.size * (sizeOverLifetime.keys.empty() ? 1 : sizeOverLifetime.Evaluate(t));
        Color c = p.color * tint;
        if (!alphaOverLifetime.keys.empty()) c.a *= alphaOverLifetime.Evaluate(t);
        Vector2 at = p.position + offset;
        // A trail of one point has no direction, so the ribbon waits for the second.
        if (trailsEnabled && p.trail.size() >= 2) AddRibbon(ctx.drawList, p.trail, offset, trailWidth, c);
        if (sprite) {
            Vector2 s = sprite->size();
            // The sprite's longer side becomes the particle's size and the shape is kept: a 2 by 1
            // sprite at size 0.5 is scaled by 0.25 to 0.5 by 0.25.
            float scale = size / std::max(s.x, s.y);
            ctx.drawList.AddSprite(*sprite, Affine2D::TRS(at, 0, {scale, scale}), c);
        } else {
            ctx.drawList.AddRect({at.x - size / 2, at.y - size / 2, size, size}, c);
        }
    }
}

Bounds ParticleSystem::bounds() const {
    Bounds b{transform()->position(), {}};
    for (const Particle& p : particles_) b.Encapsulate(p.position);
    return b;
}

}  // namespace engine

// A curve value in content is a bare number (a constant) or the full record.
template <>
struct engine::FieldTraits<engine::MinMaxCurve> {
    static void Read(const Json& j, MinMaxCurve& out, LoadContext& ctx) {
        if (j.is_number()) {
            out = MinMaxCurve(j.get<float>());
            return;
        }
        if (!j.is_object()) ctx.Fail("expected a number or a curve record, got " + j.dump());
        detail::ReadStruct(TypeRegistry::Get().Of<MinMaxCurve>(), "MinMaxCurve", j, &out, ctx);
    }
    static Json Write(const MinMaxCurve& v) {
        // Written as the bare number that Read accepts, so constants stay short in content; the
        // unused curve fields are left out.
        if (v.mode == MinMaxCurve::Mode::Constant) return v.constant;
        return detail::WriteStruct(TypeRegistry::Get().Of<MinMaxCurve>(), &v);
    }
    static void Copy(MinMaxCurve& d, const MinMaxCurve& s, const CloneMap&) { d = s; }
};

namespace engine {

RADISH_STRUCT(ParticleCurve) { t.Field("keys", &ParticleCurve::keys); }
RADISH_STRUCT(MinMaxCurve) {
    t.Field("mode", &MinMaxCurve::mode)
        .Field("constant", &MinMaxCurve::constant)
        .Field("constantMin", &MinMaxCurve::constantMin)
        .Field("constantMax", &MinMaxCurve::constantMax)
        .Field("curve", &MinMaxCurve::curve)
        .Field("curveMin", &MinMaxCurve::curveMin)
        .Field("curveMax", &MinMaxCurve::curveMax);
}
RADISH_STRUCT(ParticleBurst) {
    t.Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("repeatInterval", &ParticleBurst::repeatInterval);
}

// The curve fields depend on the FieldTraits specialisation above, which has to be declared before
// anything instantiates it. Sub-emitters have no field here; AddSubEmitter attaches them in code.
RADISH_COMPONENT(ParticleSystem, Renderer) {
    t.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startColorMax", &ParticleSystem::startColorMax)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("worldSpace", &ParticleSystem::worldSpace)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("alphaOverLifetime", &ParticleSystem::alphaOverLifetime)
        .Field("trailsEnabled", &ParticleSystem::trailsEnabled)
        .Field("trailLifetime", &ParticleSystem::trailLifetime)
        .Field("trailWidth", &ParticleSystem::trailWidth)
        .Field("sprite", &ParticleSystem::sprite)
        .Method("Play", &ParticleSystem::Play)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);
}

}  // namespace engine
