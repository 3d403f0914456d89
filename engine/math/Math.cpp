/*
 * Scalar, vector and quaternion helpers for interpolation, damping, angles and rotations. Angles
 * go in and out in degrees and are turned into radians only around the trigonometric calls. No
 * state is kept between calls: the damping functions carry theirs in the caller's velocity.
 * Degenerate input such as a zero vector mostly gets a fixed result, chosen before any division.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// Also works on a falling range: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75. An empty range
// gives 0 instead of dividing by zero.
float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

// Returns the target itself once within reach, so repeated steps settle exactly without
// overshooting. A negative maxDelta moves away from the target.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    // floor, unlike fmod, wraps negative input upwards: Repeat(-30, 360) is 330. The clamp absorbs
    // rounding at the ends; length must not be zero.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3 and t = 4 this is 3 - |4 - 3| = 2, already on the way back down.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // Picks the shorter way round: 10 to 350 is 340, so -20. Exactly half a turn stays +180.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float LerpAngle(float a, float b, float t) {
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return a + d * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Uses the equivalent of the target nearest to current, so the result can leave 0..360: from
    // 350 towards 10 by 5, the target becomes 370 and the result is 355.
    target = current + d;
    return MoveTowards(current, target, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// A critically damped spring stepped by deltaTime. The caller must keep `velocity` between calls
// and pass it back unchanged, because it carries the motion from step to step.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: at x = 1 it gives 1 / 2.715, about 0.368.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. The target is then moved closer to match, which is
    // why `original` is kept for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has passed the real target, or when it began on or above the target and
    // has not ended above it by less than it should; the value then lands on the target with no
    // velocity left.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = deltaTime > 0 ? (out - original) / deltaTime : 0.0f;
    }
    return out;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed) {
    // Damps towards the nearest equivalent angle, so the result is not wrapped to 0..360.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, with a floor of 8e-6 so that numbers near zero
    // can still match. At 1000 it is 0.001.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}

float Sign(float v) {
    // Zero counts as positive, so the result is never 0.
    return v >= 0.0f ? 1.0f : -1.0f;
}

double RoundHalfEven(double v) {
    return std::nearbyint(v);
}  // default FE_TONEAREST

double RoundHalfEven(double v, int decimals) {
    double scale = std::pow(10.0, decimals);
    // A tie goes to the even digit: 0.125 at two decimals is 12.5, rounds to 12 and gives 0.12.
    return std::nearbyint(v * scale) / scale;
}

int RoundToInt(float v) {
    // Ties go to the even integer: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}
int FloorToInt(float v) {
    // A plain cast would cut towards zero: -1.5 must give -2, not -1.
    return static_cast<int>(std::floor(v));
}
int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
Vec2 Lerp(const Vec2& a, const Vec2& b, float t) {
    return a + (b - a) * Clamp01(t);
}

// Turns the direction along the arc and blends the length separately: halfway from (2, 0, 0) to
// (0, 4, 0) is a vector of length 3 at 45 degrees.
Vec3 Slerp(const Vec3& a, const Vec3& b, float t) {
    t = Clamp01(t);
    float la = glm::length(a), lb = glm::length(b);
    if (la < Epsilon || lb < Epsilon) return Lerp(a, b, t);
    Vec3 na = a / la, nb = b / lb;
    float dot = Clamp(glm::dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(dot) * t;
    Vec3 dir;
    // For nearly parallel directions the perpendicular part is too small to normalise accurately,
    // and a straight blend is almost the same.
    if (dot > 0.9995f) {
        dir = glm::normalize(na + (nb - na) * t);
    } else {
        Vec3 rel = nb - na * dot;
        if (glm::length(rel) < Epsilon) {
            // Opposite directions: turn about any perpendicular axis.
            Vec3 axis = std::fabs(na.x) < 0.9f ? glm::cross(na, Vec3(1, 0, 0))
                                               : glm::cross(na, Vec3(0, 1, 0));
            rel = glm::normalize(axis);
        } else {
            rel = glm::normalize(rel);
        }
        dir = na * std::cos(theta) + rel * std::sin(theta);
    }
    return dir * (la + (lb - la) * t);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // The zero test matters when maxDelta is negative, where the first test fails and the division
    // would be 0 / 0.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float len = glm::length(v);
    return len > maxLength ? v / len * maxLength : v;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& n) {
    float sq = glm::dot(n, n);
    if (sq < Epsilon) return v;
    // Dividing by the squared length means n need not be a unit vector. For a near-zero n this
    // returns v and Project returns zero, so the two still add up to v.
    return v - n * (glm::dot(v, n) / sq);
}

Vec3 Project(const Vec3& v, const Vec3& n) {
    float sq = glm::dot(n, n);
    if (sq < Epsilon) return Vec3(0);
    return n * (glm::dot(v, n) / sq);
}

Vec3 Normalized(const Vec3& v) {
    float len = glm::length(v);
    // Gives exactly zero for very short input. The rotation builders below rely on that: the
    // length is then either 0 or about 1, and they test it against 0.5.
    return len > 1e-5f ? v / len : Vec3(0);
}

float Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    return std::acos(Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * Rad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float a = Angle(from, to);
    float s = glm::dot(axis, glm::cross(from, to));
    // The sign tells which side of the axis the turn lies on: X to Y about Z is +90, Y to X is
    // -90.
    return s < 0 ? -a : a;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime, float maxSpeed) {
    // Each component is damped on its own, so maxSpeed limits each axis and not the length of the
    // combined motion.
    return Vec3(SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
                SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
                SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed));
}

Quat Identity() {
    return Quat(1, 0, 0, 0);
}

Quat Euler(float x, float y, float z) {
    Quat qx = glm::angleAxis(x * Deg2Rad, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(y * Deg2Rad, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(z * Deg2Rad, Vec3(0, 0, 1));
    // Applied right to left: Z first, then X, then Y, about fixed axes. EulerAngles takes the
    // matrix apart in this same order, so the two must change together.
    return qy * qx * qz;
}

Quat Euler(const Vec3& d) {
    return Euler(d.x, d.y, d.z);
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // Snaps values a hair below 360 to 0, so a rounding error of -0.00001 does not read as almost
    // a full turn.
    if (a >= 360.0f - 1e-4f) a = 0.0f;
    return a;
}

Vec3 EulerAngles(const Quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; the matrix is Ry * Rx * Rz.
    float m12 = m[2][1];
    float x = std::asin(Clamp(-m12, -1.0f, 1.0f));
    float y, z;
    // Near x = ±90 degrees, Y and Z turn about the same line and cannot be told apart; the other
    // branch sets z to 0 and puts the whole turn in y.
    if (std::fabs(m12) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return Vec3(Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg));
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = Normalized(axis);
    if (glm::length(n) < 0.5f) return Identity();
    return glm::angleAxis(degrees * Deg2Rad, n);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 z = Normalized(forward);
    if (glm::length(z) < 0.5f) return Identity();
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-5f) {
        // Forward parallel to up: pick any right vector.
        x = glm::cross(std::fabs(z.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    // Recomputed from the other two so the axes are perpendicular; `up` is only a hint. The
    // columns x, y, z make the rotation carry +Z onto forward.
    Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = Normalized(from), b = Normalized(to);
    if (glm::length(a) < 0.5f || glm::length(b) < 0.5f) return Identity();
    // glm::rotation expects unit vectors, hence the normalised copies.
    return glm::rotation(a, b);
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping the sign makes the blend take the shorter way.
    Quat bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t,
                               a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

float Angle(const Quat& a, const Quat& b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Differences below about
    // 0.16 degrees are reported as exactly 0.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // Converts the step to a fraction of the whole turn: 30 degrees out of 90 is a third. The
    // minimum stops it at `to`, and the zero check above avoids dividing by zero.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat Inverse(const Quat& q) {
    return glm::inverse(q);
}

}  // namespace engine::math
