#pragma once
// Pictures of the levels for the level lists, rendered from the level files themselves: each
// level's world is built for a moment far from the scene, on a layer of its own, and looked
// at from above and behind so the course, its landing platform, the sky and the sea show.
// The pictures are cached in <data>/thumbnails/levels/ under the file's hash (a changed file
// gets a new picture). Rendering needs a drawing device: headless runs make none and keep
// the pictures drawn in code.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "game/session/LevelDefinition.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class MainMenuManager;
}

namespace scenes::menu {

// The size the level lists show them at (their entries' picture is about 1.94 wide to 1 high):
// a little over the size an entry's picture has on a 1080-line screen, which they are shown
// at without mipmaps.
constexpr int kLevelPictureWidth = 320, kLevelPictureHeight = 165;
// The mode chooser's frames (about 1.36 to 1) each show one level of their mode.
constexpr int kModePictureWidth = 400, kModePictureHeight = 294;

// Changes whenever what draws a level's picture changes, so that pictures cached by an older
// game are made again (it is part of the cache key with the file's content).
constexpr int kLevelPictureVersion = 5;

struct LevelFile {
    std::string id;    // the file name without ".json"
    std::string text;  // the file's content (the picture's cache key)
    int number = 0;    // from the file name, 1-based: the level's place in its list
};

// The level files of `mode` in `folder` ("track_NN.json" / "ramp_NN.json", named as the loader
// takes them), by number; each read within the level file's size cap.
std::vector<LevelFile> LevelFiles(const std::string& folder, game::GameMode mode);

// Where the picture of this file's content is cached.
std::string LevelPicturePath(const LevelFile& file);

// The cached picture of that size, or null when none usable is cached (or headless).
engine::SpritePtr CachedLevelPicture(const LevelFile& file, int width = kLevelPictureWidth,
                                     int height = kLevelPictureHeight);

// The level's world built for its picture under a new root object, every course mesh built
// (pieces that set their shape after creation would otherwise build it a frame later).
engine::GameObject* BuildPictureWorld(const game::LevelDefinition& level);

// The cached picture, else the level rendered and cached; null headless, or when the file
// does not read as a level.
engine::SpritePtr LevelPicture(const LevelFile& file, int width = kLevelPictureWidth,
                               int height = kLevelPictureHeight);

// Places `eye` (a camera of vertical view `fov` degrees and aspect `aspect`) above and behind
// the level built under `level`, framing its course and its landing platform with the
// horizon near the top of the view.
void FrameLevel(engine::Transform& eye, const engine::Transform& level,
                const game::LevelDefinition& definition, float fov, float aspect);

// Fills the menu's level list pictures (and the mode frames') a few milliseconds a frame, so the
// menu's start stays quick: cached ones a handful a frame, missing ones rendered one a frame;
// entries already shown get theirs as they come. Pictures of files that changed or went away
// are removed at the start. Does nothing headless.
class LevelPictureMaker : public engine::Component {
  public:
    game::MainMenuManager* menu = nullptr;
    std::string folder;  // the level files (default: the shipped folder)
    int width = kLevelPictureWidth, height = kLevelPictureHeight;
    // The level each mode frame shows (track frame, ramp frame), by its place in the mode.
    int modeLevel[2] = {8, 0};
    void Start() override;
    void Update() override;
    bool done() const { return pending_.empty(); }
    int rendered() const { return rendered_; }  // pictures that were not in the cache

  private:
    struct Pending {
        game::GameMode mode;
        int index;
        LevelFile file;
        bool frame = false;  // for the mode frame, not the list
    };
    std::vector<Pending> pending_;
    int rendered_ = 0;
    void Place(game::GameMode mode, int index, bool frame, const engine::SpritePtr& picture);
};

}  // namespace scenes::menu
