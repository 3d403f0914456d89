/*
 * Supplies one garage picture per catalogue car, from the cache where it can and otherwise by
 * building the model in a temporary studio and photographing it. The cache path is derived from a
 * key of the car's looks and the picture size, so a changed look leads to a new picture. Sprites
 * keep the catalogue's order, which is how the garage tiles find theirs by index.
 */
#include "scenes/cars/CarThumbnails.h"

#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "game/menu/CarCatalog.h"
#include "game/menu/CarUIFrame.h"
#include "game/menu/GarageController.h"
#include "game/menu/ThumbnailCache.h"
#include "scenes/cars/CarFactory.h"

namespace scenes {

using namespace engine;

// Joins the id with the look's sizes, colours and styles. Code that builds the model is not
// reflected here, so a change there needs a new version prefix to get fresh pictures. Sizes count
// to three decimals.
std::string ThumbnailKey(const game::CarEntry& car) {
    const game::CarLook& l = car.look;
    char buf[512];
    auto c = [](const Color& k) {
        // Packs a colour as RRGGBB without alpha: (1, 0.5, 0) prints as ff7f00.
        return int(k.r * 255) * 65536 + int(k.g * 255) * 256 + int(k.b * 255);
    };
    std::snprintf(
        buf, sizeof buf, "v6|%s|%.3f|%.3f|%.3f|%.3f|%.3f|%.3f|%.3f|%.3f|%x|%x|%x|%x|%x|%s|%d|%d|%s",
        l.body.c_str(), l.length, l.width, l.height, l.clearance, l.cabinLength, l.cabinOffset,
        l.wheelRadius, l.wheelWidth, c(l.paint), c(l.accent), c(l.trim), c(l.glass), c(l.rim),
        l.wheelStyle.c_str(), l.spokes, int(l.spoiler), l.decal.c_str());
    return car.id + "|" + buf;
}

std::vector<SpritePtr> CarThumbnails(const game::CarCatalog& catalog, int width, int height) {
    std::vector<SpritePtr> out(catalog.size());
    // Without rendering the result still has one slot per car, all empty, and the cache is left
    // untouched.
    if (Application::isHeadless || !RenderSystem::Current()) return out;
    std::set<std::string> keep;
    // The studio: far below the world, its own key light and camera.
    const Vec3 studio(0, -400, 0);
    GameObject* root = GameObject::Create("ThumbnailStudio");
    root->transform().SetPosition(studio);
    GameObject* light = GameObject::Create("StudioLight", &root->transform());
    auto* sun = light->AddComponent<Light>();
    sun->intensity = 1.25f;
    light->transform().SetRotation(math::Euler(40, 150, 0));
    GameObject* eye = GameObject::Create("StudioCamera", &root->transform());
    auto* cam = eye->AddComponent<Camera>();
    cam->SetEnabled(false);
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0, 0, 0, 0);
    cam->fieldOfView = 26;

    for (size_t i = 0; i < catalog.size(); ++i) {
        const game::CarEntry& car = catalog.cars[i];
        std::string path = game::ThumbnailCache::PathFor(
            "thumbnails/cars", car.id,
            ThumbnailKey(car) + "|" + std::to_string(width) + "x" + std::to_string(height));
        // Recorded before the cache lookup, so cached and newly drawn pictures alike are in the
        // set given to RemoveStale.
        keep.insert(path);
        if (TexturePtr cached = game::ThumbnailCache::Cached(path, width, height)) {
            out[i] = Sprite::Create(cached);
            continue;
        }
        GameObject* model = GameObject::Create("Model", &root->transform());
        BuildCarModel(*model, car);
        // Front three-quarter view, framed on the car's length.
        float d = car.look.length * 1.8f + 1.0f;
        // Aims a little below mid-height. The distance grows with length: a 4.5 long car is seen
        // from 9.1 away.
        Vec3 centre = studio + Vec3(0, car.look.height * 0.45f, 0);
        Vec3 from = centre + math::Euler(14, 215, 0) * Vec3(0, 0, -d);
        eye->transform().SetPosition(from);
        eye->transform().LookAt(centre);
        if (auto picture = game::ThumbnailCache::Picture(*cam, width, height, path))
            out[i] = Sprite::Create(picture);
        // Removed at once, because the next model is built in the same studio and would share the
        // picture.
        DestroyImmediate(model);
    }
    DestroyImmediate(root);
    game::ThumbnailCache::RemoveStale("thumbnails/cars", keep);
    return out;
}

// Does nothing until both catalogue and garage are set. Tiles without an image, or with an index
// past the end of the list, keep the sprite they have.
void CarThumbnailMaker::Start() {
    if (!catalog || !garage) return;
    garage->arSpriteCarUI = CarThumbnails(*catalog, width, height);
    for (auto& tile : garage->listCarUIFrames)
        if (tile && tile->imgCarFrame && tile->index < int(garage->arSpriteCarUI.size()))
            tile->imgCarFrame->sprite = garage->arSpriteCarUI[size_t(tile->index)];
}

}  // namespace scenes
