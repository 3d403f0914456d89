/*
 * Turns level files into pictures for the menu, going through a disk cache. LevelFiles reads the
 * files and LevelPicturePath derives a cache path from each one's id, content and picture version.
 * On a miss, LevelPicture parses the text, builds the world at the studio position, frames it with
 * a temporary camera, takes the picture and destroys the world again. LevelPictureMaker queues
 * this work in Start, works through it in Update under a time budget, and hands each sprite to the
 * menu's tables and visible images. Without a render system the maker queues nothing, so its
 * Update has nothing to do.
 */
#include "scenes/menu/LevelPictures.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/spline/MeshGenerator.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Image.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/ModeUIFrame.h"
#include "game/menu/ThumbnailCache.h"
#include "game/menu/TrackUIController.h"
#include "game/session/LevelLoader.h"
#include "scenes/level/LevelBuilder.h"

namespace scenes::menu {

using namespace engine;

namespace {

// The layer the picture's world is drawn on, so nothing of the scene around it shows.
constexpr int kPictureLayer = 30;
// Far from everything the scene holds (its colliders and its home road included).
const Vec3 kStudio(0, -6000, 0);

// Walks the whole subtree, because the camera's mask is tested against each object's own layer.
// Anything parented under the root after this call keeps its old layer and stays out of the
// picture.
void SetLayer(Transform& t, int layer) {
    t.gameObject().layer = layer;
    for (Transform* c : t.children()) SetLayer(*c, layer);
}

}  // namespace

std::vector<LevelFile> LevelFiles(const std::string& folder, game::GameMode mode) {
    // The map sorts by level number, whatever order the directory walk gives. Two names that yield
    // the same number leave one entry, the one met last.
    std::map<int, std::filesystem::path> found;
    std::error_code ec;
    // With the error code passed, a folder that cannot be opened gives an empty walk, and so an
    // empty list, instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        int n = game::LevelLoader::NumberFromName(entry.path().filename().string(), mode);
        if (n > 0 && entry.is_regular_file(ec)) found[n] = entry.path();
    }
    std::vector<LevelFile> out;
    for (const auto& [n, path] : found) {
        std::string text, error;
        // A file past its cap keeps its place with text the loader refuses.
        if (!engine::data::ReadFileText(path.string(), engine::data::caps::kLevelFile, text, error))
            text.clear();
        out.push_back({path.stem().string(), std::move(text), n});
    }
    return out;
}

// The picture's size is not part of the path, so two sizes of one level need different ids. The
// newline keeps the version's digits apart from the first characters of the file.
std::string LevelPicturePath(const LevelFile& file) {
    return game::ThumbnailCache::PathFor(
        "thumbnails/levels", file.id,
        "picture " + std::to_string(kLevelPictureVersion) + "\n" + file.text);
}

SpritePtr CachedLevelPicture(const LevelFile& file, int width, int height) {
    if (Application::isHeadless) return nullptr;
    TexturePtr texture = game::ThumbnailCache::Cached(LevelPicturePath(file), width, height);
    if (!texture) return nullptr;
    texture->mipmaps = false;  // shown about its own size
    return Sprite::Create(texture);
}

void FrameLevel(Transform& eye, const Transform& level, const game::LevelDefinition& definition,
                float fov, float aspect) {
    std::vector<Vec3> points;
    // Each spline gives 41 points, at 0, 1/40 and so on up to 1, taken to world space so that they
    // can be compared with the spawn and the landing.
    for (Spline* s : level.gameObject().GetComponentsInChildren<Spline>(true))
        for (int i = 0; i <= 40; ++i)
            points.push_back(s->transform().TransformPoint(s->Evaluate(i / 40.0).position));
    Vec3 start = level.TransformPoint(definition.spawn);
    Vec3 goal = start + Vec3(100, 0, 0);
    points.push_back(start);
    if (definition.landing) {
        goal = level.TransformPoint(definition.landing->pose.position);
        points.push_back(goal);
    }
    // The box starts inside out, so the first point sets both corners. The list is never empty,
    // since the spawn is in it even for a level without splines.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const Vec3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Vec3 mid = (lo + hi) * 0.5f;
    // A three-quarter view of the way the course runs (start towards the platform), so
    // straight runs and ramps show their length, looking down just enough to keep the
    // horizon in the picture.
    Vec3 ahead = goal - start;
    // Only the horizontal direction counts. A goal straight above or below the start leaves a
    // vector near zero, which cannot be normalised, hence the fallback to +X.
    ahead.y = 0;
    ahead = glm::length(ahead) > 1 ? glm::normalize(ahead) : Vec3(1, 0, 0);
    // Swings the view 35 degrees about the vertical: a course along (1, 0, 0) is looked at along
    // about (0.82, 0, -0.57).
    ahead = glm::angleAxis(glm::radians(35.0f), Vec3(0, 1, 0)) * ahead;
    const float pitch = glm::radians(21.0f);
    Vec3 forward = glm::normalize(ahead * std::cos(pitch) - Vec3(0, std::sin(pitch), 0));
    Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), forward));
    Vec3 up = glm::cross(forward, right);
    // Back off until every point lies inside the view, with a margin.
    float tanV = std::tan(glm::radians(fov * 0.5f)) * 0.88f, tanH = tanV * aspect;
    float distance = 20;
    // A point z further along the view than the middle lies distance + z from the eye, and fits
    // sideways when its offset is at most (distance + z) * tanH. Solved for distance, that is
    // offset / tanH - z. With a 50 degree view at 320 by 165, tanH is about 0.796, so a point 80
    // to the side and 10 nearer than the middle needs about 110.5. The largest need wins, and
    // never less than 20.
    for (const Vec3& p : points) {
        Vec3 d = p - mid;
        float z = glm::dot(d, forward);
        distance = std::max({distance, std::fabs(glm::dot(d, right)) / tanH - z,
                             std::fabs(glm::dot(d, up)) / tanV - z});
    }
    eye.SetPosition(mid - forward * distance);
    eye.LookAt(mid);
}

// The caller owns the returned root and has to destroy it, as LevelPicture does once the picture
// is taken.
GameObject* BuildPictureWorld(const game::LevelDefinition& level) {
    GameObject* root = GameObject::Create(level.id + "(Picture)");
    root->transform().SetPosition(kStudio);
    level::BuildLevel(*root, level, {}, {});
    // The picture needs no driver: nothing may take over a car of the scene around it.
    if (Transform* pilot = root->transform().Find("Autopilot"))
        DestroyImmediate(&pilot->gameObject());
    // The picture is taken in this frame: every course mesh is built now, not after the
    // frame's updates.
    for (MeshGenerator* g : root->GetComponentsInChildren<MeshGenerator>(true)) g->Rebuild();
    return root;
}

SpritePtr LevelPicture(const LevelFile& file, int width, int height) {
    if (Application::isHeadless || !RenderSystem::Current()) return nullptr;
    if (SpritePtr cached = CachedLevelPicture(file, width, height)) return cached;
    game::LevelLoadResult r = game::LevelLoader::Parse(file.text, file.id + ".json");
    if (!r.ok()) return nullptr;
    // Refers to the level held by r, so r has to live until the picture is done.
    const game::LevelDefinition& level = *r.level;
    GameObject* root = BuildPictureWorld(level);

    // The camera hangs under the world's root, so the layer pass and the single destroy at the end
    // cover it too.
    GameObject* eye = GameObject::Create("PictureCamera", &root->transform());
    auto* camera = eye->AddComponent<Camera>();
    // Kept disabled because it is rendered only on request, through ThumbnailCache::Picture below.
    camera->SetEnabled(false);
    camera->fieldOfView = 50;
    camera->nearClipPlane = 1;
    camera->farClipPlane = 5000;
    camera->cullingMask = 1u << kPictureLayer;
    // The remainder wraps the level's index round the available skies, so any number of levels
    // gets one.
    camera->skybox = CreateSkyMaterial(level.index % kSkyLooks);
    SetLayer(root->transform(), kPictureLayer);
    FrameLevel(eye->transform(), root->transform(), level, camera->fieldOfView,
               float(width) / float(height));

    // The level's own sun lights it, for this one picture.
    Light* keepSun = RenderSettings::sun;
    if (Transform* sun = root->transform().Find("Sun"))
        RenderSettings::sun = sun->gameObject().GetComponent<Light>();
    auto picture = game::ThumbnailCache::Picture(*camera, width, height, LevelPicturePath(file));
    // The sun setting is global. It is put back before the world goes, or it would be left
    // pointing at a destroyed light.
    RenderSettings::sun = keepSun;
    DestroyImmediate(root);
    if (!picture) return nullptr;
    picture->mipmaps = false;
    return Sprite::Create(picture);
}

void LevelPictureMaker::Start() {
    if (!menu || Application::isHeadless || !RenderSystem::Current()) return;
    if (folder.empty()) folder = game::LevelLoader::DefaultFolder();
    std::vector<Pending> framePending;
    std::set<std::string> keep;
    for (game::GameMode mode : {game::GameMode::Track, game::GameMode::FallBreak}) {
        std::vector<LevelFile> files = LevelFiles(folder, mode);
        int shown = modeLevel[mode == game::GameMode::Track ? 0 : 1];
        // modeLevel counts places in the sorted list, so 8 is the ninth file even when numbers are
        // skipped. The "mode_" prefix gives the larger frame picture its own cache path. The file
        // is copied here because the loop below moves the originals away.
        if (shown >= 0 && shown < int(files.size()))
            framePending.push_back({mode,
                                    shown,
                                    {"mode_" + files[size_t(shown)].id, files[size_t(shown)].text,
                                     files[size_t(shown)].number},
                                    true});
        for (LevelFile& f : files) {
            // The path is taken first, since the next line moves the id and text out of f.
            keep.insert(LevelPicturePath(f));
            pending_.push_back({mode, f.number - 1, std::move(f)});
        }
    }
    // The frame pictures have paths of their own, and without them in the set they would be
    // removed as stale at each start.
    for (const Pending& p : framePending) keep.insert(LevelPicturePath(p.file));
    game::ThumbnailCache::RemoveStale("thumbnails/levels", keep);
    // The mode chooser comes before the lists.
    pending_.insert(pending_.begin(), framePending.begin(), framePending.end());
}

void LevelPictureMaker::Update() {
    // A few milliseconds a frame: cached pictures load a handful at a time, and a missing one
    // is rendered alone in its frame.
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    while (!pending_.empty() && Clock::now() - start < std::chrono::milliseconds(4)) {
        // Taken off the queue before it is tried, so a level that yields no picture is not tried
        // again.
        Pending next = std::move(pending_.front());
        pending_.erase(pending_.begin());
        int w = next.frame ? kModePictureWidth : width,
            h = next.frame ? kModePictureHeight : height;
        if (SpritePtr cached = CachedLevelPicture(next.file, w, h)) {
            Place(next.mode, next.index, next.frame, cached);
            continue;
        }
        // Counts attempts: a level that fails to render is included.
        ++rendered_;
        if (SpritePtr picture = LevelPicture(next.file, w, h))
            Place(next.mode, next.index, next.frame, picture);
        else
            Log::Warning("No picture for the level " + next.file.id);
        break;
    }
}

void LevelPictureMaker::Place(game::GameMode mode, int index, bool frame,
                              const SpritePtr& picture) {
    bool track = mode == game::GameMode::Track;
    if (frame) {
        size_t slot = track ? 0 : 1;
        if (slot < menu->frameModes.size() && menu->frameModes[slot])
            if (Image* art = menu->frameModes[slot]->mainImage.Get()) art->sprite = picture;
        return;
    }
    auto& sprites = track ? menu->arSpriteTrackUI : menu->arSpriteTrackFallBreakUI;
    // A file numbered past the drawn thumbnails grows the table. Index 17 in a table of 15 makes
    // it 18 long, with the slots between left empty until their own pictures arrive.
    if (index >= int(sprites.size())) sprites.resize(size_t(index) + 1);
    sprites[size_t(index)] = picture;
    // Entries already in the list show it now.
    Transform* list = (track ? menu->tfTrackUI : menu->tfTrackFallBreakUI).Get();
    if (!list) return;
    auto entries = list->gameObject().GetComponentsInChildren<game::TrackUIController>(true);
    // The entry at position n is taken to show index n, so the entries have to stand in level
    // order. Where no entry exists yet, the table above still holds the picture.
    if (index < int(entries.size()))
        if (Image* shot = entries[size_t(index)]->imageScreenshot.Get()) shot->sprite = picture;
}

}  // namespace scenes::menu
