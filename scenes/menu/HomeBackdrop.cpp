#include "scenes/menu/HomeBackdrop.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "game/session/LevelLoader.h"
#include "scenes/level/LevelBuilder.h"

namespace scenes::menu {

using namespace engine;

namespace {
// Far below the showroom, whose closed room hides it, and clear of the level pictures' studio.
const Vec3 kHomeStage(0, -3000, 0);
}  // namespace

void HomeBackdrop::Update() {
    // The first frame shows the loading cover; the course is built under it.
    if (!built_ && ++frames_ == 2) Build();
}

bool HomeBackdrop::Build() {
    built_ = true;
    std::string text, error;
    if (!data::ReadFileText(levelPath, data::caps::kLevelFile, text, error)) {
        Log::Warning("No home course: " + error);
        return false;
    }
    game::LevelLoadResult r = game::LevelLoader::Parse(text, levelPath);
    if (!r.ok() || r.level->splines.empty() || r.level->splines[0].points.size() < 2) {
        Log::Warning("No home course in " + levelPath);
        return false;
    }
    const game::LevelDefinition& level = *r.level;
    GameObject* root = GameObject::Create("HomeCourse");
    root->transform().SetPosition(kHomeStage);
    level::BuildLevel(*root, level, {}, {});
    // Scenery only: no driver, and the menu's own sun lights it.
    for (const char* part : {"Autopilot", "Sun"})
        if (Transform* t = root->transform().Find(part)) DestroyImmediate(&t->gameObject());

    // The home car drives the course's opening straight, from a few metres past its start.
    const auto& points = level.splines[0].points;
    Vec3 from = root->transform().TransformPoint(points[0].position);
    Vec3 ahead = points[1].position - points[0].position;
    ahead.y = 0;
    ahead = glm::length(ahead) > 0.1f ? glm::normalize(ahead) : Vec3(1, 0, 0);
    Vec3 middle = from + ahead * (3 + driveLength * 0.5f);
    if (Transform* d = drive.Get()) {
        d->SetPosition(middle);
        d->SetRotation(math::Euler(0, std::atan2(-ahead.z, ahead.x) * math::Rad2Deg, 0));
    }
    // Ahead of the drive, over the road's edge, looking back down the course at the car as it
    // comes: the road and its supports, the sea and the islands behind.
    if (Transform* e = eye.Get()) {
        Vec3 side = glm::normalize(glm::cross(Vec3(0, 1, 0), ahead));
        Vec3 end = from + ahead * (3 + driveLength);
        e->SetPosition(end + ahead * 4.0f - side * 19.0f + Vec3(0, 6.5f, 0));
        e->LookAt(middle - ahead * 2.0f + Vec3(0, -2.5f, 0));
    }
    return true;
}

}  // namespace scenes::menu
