/*
 * Simulates and draws a pool of 2D particles. Each step ages and moves the living ones, removes
 * the expired, then spawns new ones from bursts and a steady rate, so a particle born in a step
 * first moves in the next. Two flags steer it: emitting_ lets Simulate spawn, while playing_ lasts
 * until the last particle has died. Positions are stored in local or world space depending on
 * simulationSpace, and Draw picks the matching transform to screen pixels.
 */
#include "engine/ParticleSystem.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "render/RenderSystem.h"

namespace engine {

// Equal bounds return the value directly, without asking Random for a number.
float MinMax::Draw() const {
    return min == max ? min : Random::Range(min, max);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake && !playing_) Play();
}

// Cycle time and emission debt restart only if emission had ended, so calling this on a running
// emitter keeps its place in the cycle.
void ParticleSystem::Play() {
    if (!emitting_) {
        cycleTime_ = 0;
        emitDebt_ = 0;
    }
    playing_ = emitting_ = true;
}

// Without clear, the living particles stay in the pool, and Simulate goes on ageing them until
// they expire because it does not check playing_.
void ParticleSystem::Stop(bool clear) {
    playing_ = emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int n) {
    for (int i = 0; i < n; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // At the cap new particles are dropped, not queued, and no old one is replaced.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    Vector2 dir{0, 1};
    Vector2 offset;
    if (shape == EmitShape::Circle) {
        const float a = Random::Range(0.0f, 2 * kPi);
        // The square root spreads points evenly over the disc's area. With radius 2, a draw of
        // 0.25 gives r = 1, and the inner half of the radius holds just a quarter of the area.
        const float r = radius * std::sqrt(Random::value());
        dir = {std::cos(a), std::sin(a)};
        offset = dir * r;
    } else {
        const float a = Random::Range(-angle, angle) * kDeg2Rad;
        // Angle 0 points up and positive angles lean left: 90 degrees gives (-1, 0).
        dir = {-std::sin(a), std::cos(a)};
        offset = {Random::Range(-radius, radius), 0};
    }
    const float speed = startSpeed.Draw();
    // The floor keeps the lifetime above zero, since Draw divides by it.
    p.lifetime = std::max(1e-3f, startLifetime.Draw());
    p.size = startSize.Draw();
    p.rotation = startRotation.Draw();
    p.color = Color::Lerp(startColor, startColor2, Random::value());
    // World particles are converted once at birth, so moving the emitter later leaves them behind.
    // Local ones keep their offset and follow the transform, which Draw applies anew each time.
    if (simulationSpace == SimulationSpace::World && transform()) {
        const Vector3 w = transform()->TransformPoint({offset.x, offset.y, 0});
        const Vector3 d = transform()->TransformDirection({dir.x, dir.y, 0});
        p.position = {w.x, w.y};
        p.velocity = Vector2{d.x, d.y} * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move what lives.
    const Vector2 g{0, -9.81f * gravityModifier};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        // The clamp stops a strong drag from reversing the motion: drag 5 with dt 0.3 gives -0.5,
        // which becomes 0.
        if (drag > 0) p.velocity *= std::max(0.0f, 1 - drag * dt);
        p.position += p.velocity * dt;
    }
    // Expired particles leave before emission, which frees their places under maxParticles in the
    // same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Emit over the part of the cycle this step covers, wrapping into the next cycle.
    const float cycle = std::max(duration, 1e-3f);
    float remaining = dt;
    while (remaining > 0 && emitting_) {
        // A step never crosses the cycle's end. With cycle 1, cycleTime_ 0.9 and dt 0.3, a looping
        // system runs 0.9 to 1.0, then 0 to 0.2.
        const float step = std::min(remaining, cycle - cycleTime_);
        const float t0 = cycleTime_, t1 = cycleTime_ + step;
        // The window includes t0 but not t1, so a burst on the border of two steps fires once.
        for (const Burst& b : bursts)
            if (b.time >= t0 && b.time < t1) Emit(b.count);
        emitDebt_ += std::max(0.0f, rateOverTime) * step;
        // The fraction is carried over. Rate 10 at 0.016 s adds 0.16 a step, so the seventh step
        // reaches 1.12, emits one and keeps about 0.12.
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        cycleTime_ = t1;
        remaining -= step;
        // The tolerance ends the cycle even when rounding leaves the summed time just short of it.
        if (cycleTime_ >= cycle - 1e-6f) {
            if (loop)
                cycleTime_ = 0;
            else
                emitting_ = false;
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(const Camera& camera) {
    render::Painter* painter = render::CurrentPainter();
    if (!painter || particles_.empty()) return;
    render::Affine toScreen = render::WorldToScreen(camera);
    if (simulationSpace == SimulationSpace::Local) toScreen = toScreen * render::LocalToWorld(*transform());
    const float ppu = toScreen.scale();
    for (const Particle& p : particles_) {
        const float life = Mathf::Clamp01(p.age / p.lifetime);
        // Size is in pixels here: 0.5 units at ppu 100 with endSizeFactor 0 is 25 pixels at half
        // life. Anything up to 0.2 pixels is skipped.
        const float size = p.size * Mathf::LerpUnclamped(1, endSizeFactor, life) * ppu;
        if (size <= 0.2f) continue;
        Color c = p.color;
        if (fadeOut) c.a *= 1 - life;
        if (c.a <= 0) continue;
        const Vector2 at = toScreen.Apply(p.position);
        if (particleShape == ParticleShape::Circle) {
            painter->FillCircle(at, size / 2, c);
        } else {
            const render::Affine r = render::Affine::Translate(at) * render::Affine::Rotate(p.rotation);
            const float h = size / 2;
            const Vector2 q[4] = {r.Apply({-h, -h}), r.Apply({h, -h}), r.Apply({h, h}), r.Apply({-h, h})};
            painter->FillPolygon(q, c);
        }
    }
}

void ParticleSystem::DeclareFields(FieldList<ParticleSystem>& f) {
    // Adapts a Vector2 value to a MinMax member, with x as the minimum and y as the maximum.
    auto range = [](MinMax ParticleSystem::*field) {
        return std::function<void(ParticleSystem&, Vector2)>(
            [field](ParticleSystem& p, Vector2 v) { p.*field = MinMax(v.x, v.y); });
    };
    f.Value("duration", &ParticleSystem::duration);
    f.Value("loop", &ParticleSystem::loop);
    f.Value("playOnAwake", &ParticleSystem::playOnAwake);
    f.Value("startLifetime", range(&ParticleSystem::startLifetime));
    f.Value("startSpeed", range(&ParticleSystem::startSpeed));
    f.Value("startSize", range(&ParticleSystem::startSize));
    f.Value("startRotation", range(&ParticleSystem::startRotation));
    f.Value("startColor", &ParticleSystem::startColor);
    f.Value("startColor2", &ParticleSystem::startColor2);
    f.Value("gravityModifier", &ParticleSystem::gravityModifier);
    f.Value("maxParticles", &ParticleSystem::maxParticles);
    f.Value("rateOverTime", &ParticleSystem::rateOverTime);
    // Replaces the whole burst list with one entry, x being its time and y its count, rounded to
    // nearest: (0.5, 19.6) means 20 particles at 0.5 s.
    f.Value<Vector2>("burst", [](ParticleSystem& p, Vector2 b) {
        p.bursts = {{b.x, static_cast<int>(std::lround(b.y))}};
    });
    f.Enum("shape", &ParticleSystem::shape, {{"Circle", EmitShape::Circle}, {"Cone", EmitShape::Cone}});
    f.Value("radius", &ParticleSystem::radius);
    f.Value("angle", &ParticleSystem::angle);
    f.Value("fadeOut", &ParticleSystem::fadeOut);
    f.Value("endSizeFactor", &ParticleSystem::endSizeFactor);
    f.Value("drag", &ParticleSystem::drag);
    f.Enum("particleShape", &ParticleSystem::particleShape,
           {{"Circle", ParticleShape::Circle}, {"Square", ParticleShape::Square}});
    f.Enum("simulationSpace", &ParticleSystem::simulationSpace,
           {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
    f.Value("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace engine
