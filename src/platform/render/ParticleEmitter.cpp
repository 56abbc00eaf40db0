/*
 * Simulates an emitter's particles on the CPU and adds new ones while it is playing. While
 * enabled, the emitter is listed in the world's RenderRegistry, where drawing code can find it.
 * Each update moves and expires the live particles, then turns elapsed time into a whole number of
 * spawns and passes it to emit(). play() and stop() switch only that timed spawning: live
 * particles keep moving after a stop, and emit() works either way.
 */
#include "platform/render/ParticleEmitter.h"

#include "platform/render/RenderRegistry.h"

#include "platform/core/Random.h"
#include "platform/core/World.h"

namespace mw {

void ParticleEmitter::describe(Describe<ParticleEmitter>& d) {
    d.field("kind", &ParticleEmitter::kind)
        .field("shape", &ParticleEmitter::shape)
        .field("playOnAwake", &ParticleEmitter::playOnAwake)
        .field("looping", &ParticleEmitter::looping)
        .field("duration", &ParticleEmitter::duration)
        .field("rate", &ParticleEmitter::rate)
        .field("lifetime", &ParticleEmitter::lifetime)
        .field("speed", &ParticleEmitter::speed)
        .field("size", &ParticleEmitter::size)
        .field("color", &ParticleEmitter::color)
        .field("endColor", &ParticleEmitter::endColor)
        .field("shapeSize", &ParticleEmitter::shapeSize)
        .field("coneAngle", &ParticleEmitter::coneAngle)
        .field("gravity", &ParticleEmitter::gravity)
        .field("maxParticles", &ParticleEmitter::maxParticles)
        .op("play", &ParticleEmitter::play)
        .op("stop", &ParticleEmitter::stop)
        .op("clear", &ParticleEmitter::clear)
        .op("emit", &ParticleEmitter::emit);
}
MW_REGISTER(ParticleEmitter)

void ParticleEmitter::onEnable() {
    RenderRegistry::add(world().service<RenderRegistry>().emitters, this);
}
void ParticleEmitter::onDisable() {
    // The registry lookup can give null, and then there is no list to leave.
    if (auto* r = RenderRegistry::of(world())) RenderRegistry::remove(r->emitters, this);
}

void ParticleEmitter::awake() {
    if (playOnAwake) play();
}

// Restarts the duration clock, so calling it during a non-looping run grants a full duration
// again.
void ParticleEmitter::play() {
    playing_ = true;
    playTime_ = 0.0f;
}

void ParticleEmitter::stop() {
    playing_ = false;
    owed_ = 0.0f;
}

void ParticleEmitter::clear() {
    particles_.clear();
}

// Spawns beyond maxParticles are dropped, not queued: with 990 alive and a limit of 1000, emit(50)
// adds 10. A zero or negative count adds none.
void ParticleEmitter::emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i)
        spawnOne();
}

void ParticleEmitter::spawnOne() {
    Particle p;
    Vec3 local{0.0f}, dir{0.0f, 1.0f, 0.0f};
    switch (shape) {
        case EmitterShape::Box:
            local = Vec3{Random::range(-0.5f, 0.5f), Random::range(-0.5f, 0.5f), Random::range(-0.5f, 0.5f)} *
                    shapeSize;
            // Rain and snow fall out of a box; everything else leaves it upwards.
            dir = kind == ParticleKind::Wind ? kVec3Forward : kVec3Up;
            break;
        case EmitterShape::Sphere: {
            dir = Random::onUnitSphere();
            local = Random::insideUnitSphere() * shapeSize.x;
            break;
        }
        case EmitterShape::Cone: {
            // The tangent grows without bound towards 90 degrees, hence the clamp. At 25 degrees
            // the disc one unit ahead has radius 0.47. The start point stays at the object's
            // origin.
            float a = std::clamp(coneAngle, 0.0f, 89.0f) * kDeg2Rad;
            Vec2 c = Random::insideUnitCircle() * std::tan(a);
            dir = glm::normalize(Vec3{c.x, c.y, 1.0f});
            break;
        }
    }
    const Transform& t = transform();
    // Stored in world space, so moving the object later does not drag its live particles along.
    p.position = t.transformPoint(local);
    p.velocity = t.transformDirection(dir) * speed;
    p.lifetime = std::max(lifetime * Random::range(0.8f, 1.0f), 0.01f);
    p.size = size * Random::range(0.8f, 1.2f);
    particles_.push_back(p);
}

void ParticleEmitter::update() {
    float dt = world().deltaTime();
    const Vec3 g = kVec3Down * (9.81f * gravity);
    for (auto& p : particles_) {
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    // Expiring before emitting frees room under maxParticles within the same frame.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    playTime_ += dt;
    owed_ += std::max(rate, 0.0f) * dt;
    // The fraction waits in owed_: a rate of 10 at 60 frames a second adds about 0.17 a frame, so
    // roughly every sixth frame spawns one.
    int n = static_cast<int>(owed_);
    owed_ -= static_cast<float>(n);
    emit(n);
    if (!looping && playTime_ >= duration) stop();
}

Color ParticleEmitter::colorAt(const Particle& p) const {
    return Color::lerp(color, endColor, p.lifetime > 0 ? p.age / p.lifetime : 1.0f);
}

}  // namespace mw
