#pragma once
// A small particle system for fireworks, blood and sparks. Particles are drawn as circles or
// squares that move in a straight line under gravity (× gravityModifier of 9.81 down),
// optionally fading and shrinking over their life. Random values come from engine::Random, so a
// run with a fixed seed repeats itself. The simulation runs on game time in Update.
//
// A cycle lasts `duration` seconds: it emits rateOverTime particles per second and the bursts
// at their times; a looping system starts the next cycle, a one-shot system stops emitting and
// stays playing until its last particle dies.
#include <vector>

#include "engine/Renderer.h"

namespace engine {

// A value drawn uniformly between min and max (equal for a constant).
struct MinMax {
    float min = 0, max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT(google-explicit-constructor)
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Draw() const;
};

enum class ParticleShape { Circle, Square };
enum class EmitShape {
    Circle,  // from a random point of a disc of `radius`, outwards from its centre
    Cone,    // from a segment of width 2 × radius across the transform's up axis, within `angle` of up
};
enum class SimulationSpace { Local, World };

class ParticleSystem : public Renderer {
    ENGINE_COMPONENT(ParticleSystem)
public:
    // Ranges are pairs "min,max"; one burst is written "time,count".
    static void DeclareFields(FieldList<ParticleSystem>& f);

    struct Burst {
        float time = 0;  // seconds into the cycle
        int count = 10;
    };
    struct Particle {
        Vector2 position;  // in the simulation space
        Vector2 velocity;
        float size = 0.1f;
        float rotation = 0;  // degrees
        Color color;
        float lifetime = 1;
        float age = 0;
    };

    // Main.
    float duration = 1;
    bool loop = true;
    bool playOnAwake = true;
    MinMax startLifetime{1};
    MinMax startSpeed{5};
    MinMax startSize{0.1f};
    MinMax startRotation{0};
    Color startColor = Color::white();
    Color startColor2 = Color::white();  // each particle's colour is a random mix of the two
    float gravityModifier = 0;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    // Emission.
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    // Shape.
    EmitShape shape = EmitShape::Cone;
    float radius = 0.1f;
    float angle = 25;  // cone half-angle, degrees
    // Over lifetime.
    bool fadeOut = true;      // alpha falls to 0 at the end of life
    float endSizeFactor = 1;  // size at the end of life as a share of the start size
    float drag = 0;           // share of the velocity lost per second
    ParticleShape particleShape = ParticleShape::Circle;

    void Play();
    // Stops emitting; living particles go on (clear = true removes them too).
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits n particles at once, playing or not.
    void Emit(int n);
    // From Play until Stop, or until a one-shot cycle has ended and its last particle died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return cycleTime_; }
    // Advances by dt seconds (Update does this with the frame's game time).
    void Simulate(float dt);

    void OnEnable() override;
    void Update() override;
    void Draw(const Camera& camera) override;

private:
    void Spawn();
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    std::vector<Particle> particles_;
};

}  // namespace engine
