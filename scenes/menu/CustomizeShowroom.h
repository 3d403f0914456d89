#pragma once
// A showroom car to customise while the garage's own models are elsewhere: a painted body on a
// "Chassis" child (so it can ride on the suspension spring) and four wheel mounts wearing the
// catalogue's stock wheels. Also the showcase scenes that open the customisation screens on it.
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

engine::GameObject* BuildShowroomCar(engine::Transform* parent, engine::MaterialPtr paint);

// "customize", "customize-paint", "customize-decal", "customize-wheels": the showroom with the
// hub or one of its screens open.
void RegisterCustomizeScenes(engine::SceneManager& scenes);

}  // namespace scenes
