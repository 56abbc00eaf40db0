/*
 * Rotation, scalar and vector helpers on top of glm. Callers work in degrees; radians appear only
 * around the trigonometry and glm calls. Inputs too short to give a direction get a neutral
 * answer, such as the identity rotation, instead of a division by zero. The angle helpers rest on
 * repeat() and deltaAngle(), which pick the short way round, and the damping functions keep their
 * state in the caller's velocity between steps.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <limits>

namespace mw {
namespace {

// Compared with squared lengths, so a vector shorter than 1e-6 counts as zero.
constexpr float kSmallSq = 1e-12f;

// Any unit vector perpendicular to the unit vector v.
Vec3 anyPerpendicular(Vec3 v) {
    // The cross product vanishes when v lies along the right axis; up is then certain to be far
    // from parallel.
    Vec3 p = glm::cross(v, kVec3Right);
    if (glm::dot(p, p) < 1e-6f) p = glm::cross(v, kVec3Up);
    return glm::normalize(p);
}

float wrap360(float deg) {
    float w = repeat(deg, 360.0f);
    // repeat() can round up to exactly 360 for tiny negative inputs.
    return w >= 360.0f ? 0.0f : w;
}

}  // namespace

Color Color::lerp(Color from, Color to, float t) {
    t = clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// --- Rotations -------------------------------------------------------------------------------

Quat eulerToQuat(Vec3 degrees) {
    Quat qx = glm::angleAxis(degrees.x * kDeg2Rad, kVec3Right);
    Quat qy = glm::angleAxis(degrees.y * kDeg2Rad, kVec3Up);
    Quat qz = glm::angleAxis(degrees.z * kDeg2Rad, kVec3Forward);
    // Applied right to left: roll about forward, then pitch about right, then yaw about up.
    // quatToEuler undoes exactly this order.
    return qy * qx * qz;
}

Vec3 quatToEuler(Quat q) {
    float len = glm::length(q);
    // Written as a negation so that a NaN length is caught too.
    if (!(len > 0.0f)) return kVec3Zero;
    q /= len;
    // With R = Ry * Rx * Rz: forward = (cx*sy, -sx, cx*cy), right.y = sz*cx, up.y = cz*cx.
    Vec3 f = q * kVec3Forward;
    Vec3 r = q * kVec3Right;
    Vec3 u = q * kVec3Up;
    // This is |cos pitch|, never negative, so pitch lands in -90..90 before wrapping: -30 comes
    // back as 330. It also lets the positive cosine cancel out of both atan2 calls below.
    float horiz = std::sqrt(f.x * f.x + f.z * f.z);
    float pitch = std::atan2(-f.y, horiz);
    float yaw, roll;
    if (horiz > 1e-4f) {
        yaw = std::atan2(f.x, f.z);
        roll = std::atan2(r.y, u.y);
    } else {
        // Gimbal lock: only yaw - roll (or yaw + roll) is defined; keep it all in the yaw.
        roll = 0.0f;
        // With roll 0 the right axis is (cos yaw, 0, -sin yaw), which gives the yaw back.
        yaw = std::atan2(-r.z, r.x);
    }
    return {wrap360(pitch * kRad2Deg), wrap360(yaw * kRad2Deg), wrap360(roll * kRad2Deg)};
}

Quat angleAxis(float degrees, Vec3 axis) {
    float lenSq = glm::dot(axis, axis);
    if (lenSq < kSmallSq) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(degrees * kDeg2Rad, axis / std::sqrt(lenSq));
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    float lenSq = glm::dot(forward, forward);
    if (lenSq < kSmallSq) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    Vec3 f = forward / std::sqrt(lenSq);
    // up need not be a unit vector or perpendicular to forward: x is normalised, and y is rebuilt
    // from f and x.
    Vec3 x = glm::cross(up, f);
    float xLenSq = glm::dot(x, x);
    // Up parallel to forward (or zero): tilt from +z the shortest way, so straight down keeps
    // its top towards +z like pitch 90 does.
    if (xLenSq < 1e-10f) return fromToRotation(kVec3Forward, f);
    x /= std::sqrt(xLenSq);
    Vec3 y = glm::cross(f, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, f)));
}

Quat slerp(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, clamp01(t)));
}

float angle(Quat a, Quat b) {
    // q and -q are the same rotation, so abs() picks the shorter one and the result stays in
    // 0..180. The cap at 1 keeps rounding from sending acos to NaN.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    float a = angle(from, to);
    if (a <= 0.0f || maxDegrees >= a) return glm::normalize(to);
    // Turns the limit into a fraction of the way: 30 of 90 degrees is t = 1/3.
    return glm::normalize(glm::slerp(from, to, maxDegrees / a));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
    float la = glm::dot(from, from), lb = glm::dot(to, to);
    if (la < kSmallSq || lb < kSmallSq) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    Vec3 a = from / std::sqrt(la), b = to / std::sqrt(lb);
    float d = glm::dot(a, b);
    if (d > 1.0f - 1e-6f) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    // For opposite vectors the cross product gives no axis, so make a half turn about any
    // perpendicular.
    if (d < -1.0f + 1e-6f) return glm::angleAxis(kPi, anyPerpendicular(a));
    Vec3 c = glm::cross(a, b);
    // Half-angle form without trigonometry: 1 + cos and sin share the factor 2 cos(half), which
    // normalising removes. At 90 degrees (1, axis) becomes (0.707, 0.707 axis).
    return glm::normalize(Quat(1.0f + d, c.x, c.y, c.z));
}

// --- Scalars ---------------------------------------------------------------------------------

float clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
int clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float inverseLerp(float a, float b, float v) {
    // An empty range would divide by zero. A reversed one works: (10, 0, 2.5) gives 0.75.
    if (a == b) return 0.0f;
    return clamp01((v - a) / (b - a));
}

// Lands exactly on the target once within maxDelta, never past it. A negative maxDelta moves away.
float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

float repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // floor() wraps negatives upwards: -30 over 360 gives 330. The clamp absorbs rounding, so the
    // result can equal length.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    // Folds the second half back: t = 4 with length 3 gives 3 - |4 - 3| = 2.
    return length - std::abs(t - length);
}

float deltaAngle(float current, float target) {
    // The result lies above -180 and up to 180: 350 to 10 is 20, 10 to 350 is 340 - 360 = -20.
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + deltaAngle(a, b) * clamp01(t);
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    // Within reach the caller's own target is returned; otherwise the value runs on unwrapped, so
    // 350 towards 10 by 5 is 355.
    if (-maxDelta < d && d < maxDelta) return target;
    return moveTowards(current, current + d, maxDelta);
}

// A critically damped spring. The caller must keep velocity between calls; a step without positive
// time leaves it untouched.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so long steps remain stable.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits the speed by limiting the distance chased: smoothTime 0.5 and maxSpeed 10 allow 5
    // units. The target is moved to match, hence the saved original for the overshoot test.
    change = clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never step past the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    // Moves the target to the turn nearest current: from 350, a target of 10 becomes 370.
    target = current + deltaAngle(current, target);
    return smoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

int roundHalfEven(float v) {
    if (std::isnan(v)) return 0;
    // Saturate rather than hit undefined behaviour converting out-of-range floats.
    if (v >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    double d = v;
    double fl = std::floor(d);
    double diff = d - fl;  // exact in double
    double r = fl;
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 floors to the odd -3, then
    // steps up to -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(fl, 2.0) != 0.0)) r += 1.0;
    return static_cast<int>(r);
}

float sign(float v) {
    // Zero counts as positive; there is no 0 result.
    return v >= 0.0f ? 1.0f : -1.0f;
}

bool approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 at 1000, with a small fixed floor near
    // zero.
    return std::abs(b - a) <
           std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::epsilon() * 8.0f);
}

// --- Vectors ---------------------------------------------------------------------------------

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

// Turns the direction along the arc and blends the length linearly: halfway from (2,0,0) to
// (0,4,0) is 3 long at 45 degrees.
Vec3 slerp(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return lerp(a, b, t);
    Vec3 na = a / la, nb = b / lb;
    float d = clamp(glm::dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(d);
    Vec3 axis = glm::cross(na, nb);
    if (glm::dot(axis, axis) < 1e-12f) {
        // Parallel vectors have no rotation axis and differ only in length; opposite ones may turn
        // about any perpendicular.
        if (d > 0.0f) return na * lerpUnclamped(la, lb, t);
        axis = anyPerpendicular(na);
    }
    Vec3 dir = glm::angleAxis(theta * t, glm::normalize(axis)) * na;
    return dir * lerpUnclamped(la, lb, t);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
    Vec3 d = target - current;
    float dist = glm::length(d);
    // The zero test matters for a negative limit, where the first test fails and d / dist would
    // divide by zero.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + d / dist * maxDistanceDelta;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    Vec3 originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    float len = glm::length(change);
    // Limits the length, not each component, so the direction of travel is kept.
    if (len > maxChange) change = change / len * maxChange;
    target = current - change;
    Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec3 output = target + (change + temp) * decay;
    // Positive when the output lies beyond the target as seen from current.
    if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = kVec3Zero;
    }
    return output;
}

Vec3 rotateAround(Vec3 point, Vec3 pivot, Vec3 axis, float degrees) {
    return pivot + angleAxis(degrees, axis) * (point - pivot);
}

float distance(Vec3 a, Vec3 b) {
    return glm::length(b - a);
}

float angleBetween(Vec3 a, Vec3 b) {
    float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0.0f;
    return std::acos(clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal) {
    float sq = glm::dot(planeNormal, planeNormal);
    if (sq < kSmallSq) return v;
    // Dividing by the squared length lets the normal have any length: (1,3,0) on normal (0,2,0)
    // loses 2 * 6/4 = 3 and gives (1,0,0).
    return v - planeNormal * (glm::dot(v, planeNormal) / sq);
}

}  // namespace mw
