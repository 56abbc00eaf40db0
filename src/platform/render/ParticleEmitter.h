#pragma once

#include <vector>

#include "platform/core/Object.h"

namespace mw {

MW_ENUM(ParticleKind, Rain, Snow, Wind, Splash, Hearts, Burst)
MW_ENUM(EmitterShape, Box, Sphere, Cone)

struct Particle {
    Vec3 position{0.0f};  // world space
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
};

// Simple billboard particles, simulated on the CPU each frame (so they run headless too).
// New particles start inside the shape (box: `shapeSize` extents; sphere: radius shapeSize.x;
// cone: opening `coneAngle` around the object's forward axis) and move at `speed` along the
// shape's direction, falling with `gravity` (a multiple of 9.81 m/s^2).
class ParticleEmitter : public Component {
    MW_COMPONENT(ParticleEmitter)
  public:
    ParticleKind kind = ParticleKind::Burst;
    EmitterShape shape = EmitterShape::Sphere;
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;  // how long a non-looping emitter keeps emitting
    float rate = 10.0f;     // particles per second while playing
    float lifetime = 2.0f;
    float speed = 1.0f;
    float size = 0.2f;
    Color color = Color::white;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};  // colour at the end of a particle's life
    Vec3 shapeSize{1.0f, 1.0f, 1.0f};
    float coneAngle = 25.0f;
    float gravity = 0.0f;
    int maxParticles = 1000;

    void play();
    void stop();  // stops emitting; live particles finish their lives
    void clear();
    void emit(int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    Color colorAt(const Particle& p) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    void spawnOne();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0.0f;
    float owed_ = 0.0f;  // fractional particles carried between frames
};

}  // namespace mw
