/*
 * Draws numbers and points from one shared generator, seeded from the device until InitState
 * reseeds it, so each draw shifts what later callers get.
 */
#include "engine/math/Random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {
std::mt19937& Engine() {
    static std::mt19937 rng(std::random_device{}());
    return rng;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    Engine().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range gives its minimum without a draw: Range(3, 3) is 3.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    float u = static_cast<float>(Engine()() / 4294967295.0);
    return minInclusive + (maxInclusive - minInclusive) * u;
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

Vec3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 2.0f * math::Pi);
    // Uniform height and uniform angle cover the sphere evenly; max keeps rounding from handing
    // sqrt a negative.
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vec3(r * std::cos(a), r * std::sin(a), z);
}

Vec3 Random::InsideUnitSphere() {
    // Uniform in volume: radius goes with the cube root.
    return OnUnitSphere() * std::cbrt(Value());
}

Vec2 Random::InsideUnitCircle() {
    float a = Range(0.0f, 2.0f * math::Pi);
    // The root evens out the density: a draw of 0.25 gives radius 0.5, which encloses a quarter of
    // the area.
    float r = std::sqrt(Value());
    return Vec2(r * std::cos(a), r * std::sin(a));
}

}  // namespace engine
