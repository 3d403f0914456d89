#pragma once
// The level catalogue: the component at the root of each level template, the authored list of
// levels, and the per-level reward data. These are authored values; the play scene itself
// instantiates its own template arrays (GameManager::arTracks / arFallTracks).
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class Light;
class Transform;
}  // namespace engine

namespace game {

class LandingPlatform;

class TrackLevel : public engine::Component {
  public:
    engine::Ref<engine::Light> directionLight;
    engine::Ref<engine::GameObject> falloutGroup;
    engine::MaterialPtr skyboxMaterial;
    std::vector<engine::Ref<engine::GameObject>> forceRespawnObjects;
    float skyboxRotation = 0;  // degrees, 0..360
    engine::Ref<engine::Transform> ocean;
    engine::Ref<engine::Transform> checkPoint;
    engine::Ref<LandingPlatform> landingPlatform;
};

struct TrackDataManager {
    std::vector<engine::Ref<TrackLevel>> trackLevels;
    std::vector<engine::Ref<TrackLevel>> rampLevels;
    std::vector<engine::MaterialPtr> skyboxMaterials;
};

class TrackCommonData : public engine::Component {
  public:
    static constexpr std::array<int, 15> rewardCashPool = {210, 270, 360, 360, 420, 450, 520, 600,
                                                           680, 680, 720, 750, 810, 900, 1200};
    int rewardCash = 200;
    int rewardDiamond = 0;
    int resetCount = 0;
    engine::SpritePtr frameIcon;
    float timeGold = 0;
    float timeSilver = 0;
    float timeAuthor = 0;  // the autopilot's own time on the level

    // The amount of the one-based `level`: the first below level 1, the last above 15.
    static int GetRewardCashForLevel(int level);
};

}  // namespace game
