#pragma once
// Vector, quaternion and scalar helpers with the engine's conventions: left-handed, +Y up,
// +Z forward, +X right, angles in degrees, Euler angles applied Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Epsilon = 1e-6f;
// The pull of the world, in m/s^2 downward: the physics world, particles and the car use it.
inline constexpr float Gravity = 9.81f;

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);  // clamped; 0 when a == b
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);  // shortest signed angle in [-180, 180]
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
float SmoothStep(float from, float to, float t);
// Critically damped spring; `velocity` is carried by the caller.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed = 1e30f);
bool Approximately(float a, float b);
float Sign(float v);      // 1 for v >= 0, else -1
int RoundToInt(float v);  // halves to even
double RoundHalfEven(double v);
double RoundHalfEven(double v, int decimals);
int FloorToInt(float v);
int CeilToInt(float v);

// Vectors.
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
Vec3 Slerp(const Vec3& a, const Vec3& b, float t);  // direction and length
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& planeNormal);
Vec3 Project(const Vec3& v, const Vec3& onNormal);
Vec3 Normalized(const Vec3& v);                 // zero stays zero
float Angle(const Vec3& from, const Vec3& to);  // degrees, [0, 180]
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime, float maxSpeed = 1e30f);
Vec2 Lerp(const Vec2& a, const Vec2& b, float t);

// Quaternions.
Quat Identity();
Quat Euler(const Vec3& degrees);
Quat Euler(float x, float y, float z);
Vec3 EulerAngles(const Quat& q);  // each in [0, 360)
Quat AngleAxis(float degrees, const Vec3& axis);
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat FromToRotation(const Vec3& from, const Vec3& to);
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat Lerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);
Quat Inverse(const Quat& q);

inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Right{1, 0, 0};

}  // namespace math
}  // namespace engine
