#pragma once

// Vectors, quaternions and the scalar helpers the game's behaviour is written in.
// Coordinates are left-handed: y up, +z forward, +x right. Euler angles are degrees
// (x pitch, y yaw, z roll) applied z, then x, then y.

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace mw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline constexpr Vec3 kVec3Up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kVec3Down{0.0f, -1.0f, 0.0f};
inline constexpr Vec3 kVec3Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kVec3Back{0.0f, 0.0f, -1.0f};
inline constexpr Vec3 kVec3Right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kVec3Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kVec3Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 kVec3One{1.0f, 1.0f, 1.0f};

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    bool operator==(const Color&) const = default;

    // t is clamped to 0..1.
    static Color lerp(Color from, Color to, float t);

    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color clear;
    static const Color yellow;
    static const Color gray;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::yellow{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};

// --- Rotations -------------------------------------------------------------------------------

Quat eulerToQuat(Vec3 degrees);
// Each angle in [0, 360). Near pitch +-90 the roll is folded into the yaw.
Vec3 quatToEuler(Quat q);
// Zero axis gives identity.
Quat angleAxis(float degrees, Vec3 axis);
// +z of the result is forward, +y as close to up as possible; identity for a zero forward.
Quat lookRotation(Vec3 forward, Vec3 up = kVec3Up);
// Shortest path; t is clamped to 0..1.
Quat slerp(Quat from, Quat to, float t);
// Angle in degrees between two rotations, 0..180.
float angle(Quat a, Quat b);
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
// Smallest rotation turning direction `from` into direction `to`.
Quat fromToRotation(Vec3 from, Vec3 to);

// --- Scalars ---------------------------------------------------------------------------------

float clamp(float v, float lo, float hi);
int clamp(int v, int lo, int hi);
float clamp01(float v);
float lerp(float a, float b, float t);  // t clamped
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);  // clamped; 0 when a == b
float moveTowards(float current, float target, float maxDelta);
// Wraps t into [0, length).
float repeat(float t, float length);
// Goes 0 -> length -> 0 as t grows.
float pingPong(float t, float length);
// Shortest signed difference from current to target, in (-180, 180].
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
float moveTowardsAngle(float current, float target, float maxDelta);
// Critically damped spring; velocity is carried between calls by the caller.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = INFINITY);
// Banker's rounding: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2. Saturates at the int range; NaN gives 0.
int roundHalfEven(float v);
inline int roundToInt(float v) {
    return roundHalfEven(v);
}
// 1 for zero and positive values, -1 for negative ones.
float sign(float v);
bool approximately(float a, float b);

// --- Vectors ---------------------------------------------------------------------------------

Vec3 lerp(Vec3 a, Vec3 b, float t);  // t clamped
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t);
// Spherical interpolation of directions: angle and length are interpolated separately.
Vec3 slerp(Vec3 a, Vec3 b, float t);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = INFINITY);
Vec3 rotateAround(Vec3 point, Vec3 pivot, Vec3 axis, float degrees);
float distance(Vec3 a, Vec3 b);
// Unsigned angle in degrees, 0..180; 0 if either vector is zero.
float angleBetween(Vec3 a, Vec3 b);
Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);

}  // namespace mw
