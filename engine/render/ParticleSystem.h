#pragma once
// Particles simulated on the CPU and drawn as quads (a sprite, or flat squares). Random
// choices come from the engine's global Random, so a seeded run repeats exactly.
//
// A system plays for `duration` seconds (again and again when looping). Each frame it emits
// rateOverTime particles per second plus the bursts whose time has come; each particle
// takes a start lifetime, speed, size and colour, moves in a random direction of the shape
// (a cone of `shapeAngle` degrees around the object's up, or every direction for 360),
// falls by gravityModifier x 9.81, and dies when its lifetime ends. Sub-emitters play at a
// particle's birth or death, at its position.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace engine {

// A curve over a particle's (or the system's) normalised time 0..1, by straight segments.
struct ParticleCurve {
    std::vector<Vector2> keys;  // (time, value), sorted by time
    float Evaluate(float t) const;
};

// A value picked per particle: a constant, a curve over the system's time, a random value
// between two constants, or between two curves.
struct MinMaxCurve {
    enum class Mode { Constant, Curve, TwoConstants, TwoCurves };
    Mode mode = Mode::Constant;
    float constant = 0, constantMin = 0, constantMax = 0;
    ParticleCurve curve, curveMin, curveMax;

    MinMaxCurve() = default;
    MinMaxCurve(float c) : constant(c) {}  // NOLINT: a constant where a curve is expected
    static MinMaxCurve Between(float lo, float hi);
    // `systemTime` is the system's normalised time; random draws one value of engine::Random.
    float Evaluate(float systemTime) const;
};

struct ParticleBurst {
    float time = 0;
    int count = 1;
    int cycles = 1;  // 0 repeats for ever
    float repeatInterval = 0.01f;
};

struct Particle {
    Vector3 position, velocity;
    float lifetime = 1, age = 0;
    float size = 1;
    Color color;
    std::vector<Vector3> trail;  // recent positions, newest last
};

enum class ParticleSubEmitterType { Birth, Death };

class ParticleSystem : public Renderer {
public:
    // Main module.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    MinMaxCurve startSize = 1.0f;
    Color startColor = Color::White();
    Color startColorMax = Color::White();  // a random mix of startColor and this per particle
    float gravityModifier = 0;
    int maxParticles = 1000;
    bool worldSpace = true;  // particles stay where they were born when the object moves
    // Emission.
    MinMaxCurve rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    // Shape: a cone around the object's up axis.
    float shapeAngle = 25;
    float shapeRadius = 0;
    // Over lifetime: size multiplier and alpha multiplier by the particle's normalised age.
    ParticleCurve sizeOverLifetime, alphaOverLifetime;
    // Trails: a ribbon through each particle's recent positions.
    bool trailsEnabled = false;
    float trailLifetime = 0.2f;
    float trailWidth = 0.1f;
    // Drawing.
    std::shared_ptr<Sprite> sprite;  // null draws flat squares

    void Play();
    void Stop(bool clear = false);  // stops emitting; live particles finish unless cleared
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }

    // Sub-emitters: another system (usually a child) played at each particle's birth or death.
    void AddSubEmitter(ParticleSystem* system, ParticleSubEmitterType type);
    // The sub-emitters in the order they were added; a handle reads null once its system is gone.
    const std::vector<std::pair<Ref<ParticleSystem>, ParticleSubEmitterType>>& subEmitters() const {
        return subEmitters_;
    }

    // Advances the simulation (the frame loop calls it from Update).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    void Draw(RenderContext& ctx) override;
    Bounds bounds() const override;

private:
    void Spawn(int count);
    void EmitAt(Vector3 position, int count);
    Vector3 Origin() const;

    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false;
    float time_ = 0;      // within the current cycle
    float emitDebt_ = 0;  // fractional particles owed by the rate
    std::vector<int> burstsDone_;
    std::vector<std::pair<Ref<ParticleSystem>, ParticleSubEmitterType>> subEmitters_;
};

}  // namespace engine
