#pragma once
// The props and hazards of a level, each from its authored values.
#include "engine/core/Transform.h"
#include "game/session/LevelDefinition.h"

namespace scenes::level {

// Builds `prop` under `parent`; `looks` adds meshes and materials.
engine::GameObject* BuildProp(engine::Transform& parent, const game::LevelProp& prop, bool looks);

}  // namespace scenes::level
