/*
 * Checks that picture files get harmless, content-dependent names inside the data folder, and that
 * the capture tool writes numbered pictures there. The fixture points the static data path at a
 * temporary folder, the tests build paths or capture frames under it, and the old path comes back
 * at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/menu/CaptureCarFrame.h"
#include "game/menu/ThumbnailCache.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The process id in the folder name keeps parallel test runs apart, and leftovers are deleted
// before use. The old data path is saved by a member initialiser, which runs before the
// constructor body replaces it.
struct DataFolder : ::testing::Test {
    std::string saved = engine::Application::dataPath;
    fs::path dir = fs::temp_directory_path() / ("velkaro_thumbs_" + std::to_string(::getpid()));
    DataFolder() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::dataPath = dir.string();
    }
    ~DataFolder() override {
        engine::Application::dataPath = saved;
        fs::remove_all(dir);
    }
    // True when `path` lies inside the data folder.
    bool Inside(const std::string& path) const {
        // Both paths are normalised first, so a ".." in the middle cannot hide an escape; the file
        // itself need not exist. A relative path that starts with ".." leads out of the folder.
        auto rel = fs::weakly_canonical(path).lexically_relative(fs::weakly_canonical(dir));
        return !rel.empty() && *rel.begin() != "..";
    }
};

TEST_F(DataFolder, NamesFromDataNeverLeaveTheirFolder) {
    struct Case {
        const char* id;
        const char* name;
    } cases[] = {
        {"Sedan", "Sedan"},    {"car_10", "car_10"}, {"../../etc/passwd", "______etc_passwd"},
        {"..", "__"},          {"", "unnamed"},      {"a/b\\c d", "a_b_c_d"},
        {"Nova GT", "Nova_GT"}};
    for (const Case& c : cases) {
        // A replaced character becomes one underscore, so "../../" turns into six of them, and an
        // empty id still gets a usable name.
        EXPECT_EQ(ThumbnailCache::SanitiseId(c.id), c.name) << c.id;
        std::string path = ThumbnailCache::PathFor("thumbnails/cars", c.id, "look");
        EXPECT_TRUE(Inside(path)) << path;
        // The parent must match exactly: an id may not add a folder level even inside the data
        // folder.
        EXPECT_EQ(fs::path(path).parent_path(), dir / "thumbnails" / "cars");
    }
    EXPECT_EQ(ThumbnailCache::SanitiseId(std::string(100, 'x')).size(), 64u);
    EXPECT_TRUE(Inside(ThumbnailCache::Folder("../../outside")));
    EXPECT_TRUE(Inside(CaptureCarFrame::PathFor("../Track_1")));
}

TEST_F(DataFolder, ThePictureNameFollowsTheContent) {
    std::string a = ThumbnailCache::PathFor("thumbnails/cars", "Sedan", "paint red");
    EXPECT_EQ(a, ThumbnailCache::PathFor("thumbnails/cars", "Sedan", "paint red"));
    EXPECT_NE(a, ThumbnailCache::PathFor("thumbnails/cars", "Sedan", "paint blue"));
    EXPECT_EQ(ThumbnailCache::Hash("").size(), 16u);
}

// Headless, the capture still reads its target back and writes the picture.
TEST_F(DataFolder, CaptureWritesOnePicturePerPressOfA) {
    engine::Harness h;
    h.engine().System<engine::InputSystem>();
    // The batch lets the tool wake with its camera and size already assigned.
    h.world().BeginBatch();
    auto* cam = engine::GameObject::Create("CaptureCamera")->AddComponent<engine::Camera>();
    auto* tool = engine::GameObject::Create("CaptureCarFrame")->AddComponent<CaptureCarFrame>();
    tool->camera = cam;
    tool->width = 64;
    tool->height = 32;
    h.world().EndBatch();
    EXPECT_FALSE(cam->gameObject().activeSelf());
    for (int i = 0; i < 2; ++i) {
        engine::Input::SimulateKey(engine::KeyCode::A, true);
        h.Frame();
        // The key is released for a frame so that the next round counts as a new press and not as
        // one long hold.
        engine::Input::SimulateKey(engine::KeyCode::A, false);
        h.Frame();
    }
    EXPECT_TRUE(fs::exists(dir / "capture" / "Track_1.png"));
    EXPECT_TRUE(fs::exists(dir / "capture" / "Track_2.png"));
    EXPECT_EQ(tool->trackID, 3);
    engine::Input::Reset();
}

}  // namespace
}  // namespace game
