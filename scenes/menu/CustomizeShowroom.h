#pragma once
// A showroom car to customise while the garage's own models are elsewhere: a painted body on a
// "Chassis" child (so it can ride on the suspension spring) and four wheel mounts wearing the
// catalogue's stock wheels. Its showcase scenes ("customize", "customize-paint",
// "customize-decal", "customize-wheels") open the hub or one of its screens on it.
#include "engine/render/Material.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

engine::GameObject* BuildShowroomCar(engine::Transform* parent, engine::MaterialPtr paint);

}  // namespace scenes
