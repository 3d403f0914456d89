// The level lists' pictures: made from the level files, cached by content, skipped headless.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/spline/MeshGenerator.h"
#include "game/menu/LoadingManager.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/ModeUIFrame.h"
#include "game/menu/ThumbnailCache.h"
#include "game/session/LevelLoader.h"
#include "scenes/menu/LevelPictures.h"
#include "tests/game/menu/MenuFixture.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using scenes::menu::LevelFile;
using scenes::menu::LevelFiles;
using scenes::menu::LevelPicture;
using scenes::menu::LevelPicturePath;

// A data folder of its own and a drawing engine that is not headless (its device draws
// nothing, but pictures are still read back and written).
class LevelPicturesTest : public MenuTest {
  protected:
    fs::path dir = fs::temp_directory_path() / ("velkaro_levelpics_" + std::to_string(::getpid()));
    LevelPicturesTest() {
        fs::remove_all(dir);
        fs::create_directories(dir / "levels");
        engine::Application::dataPath = (dir / "data").string();
        engine::Application::isHeadless = false;
        h.engine().System<engine::RenderSystem>();
    }
    ~LevelPicturesTest() override { fs::remove_all(dir); }
    static std::string Shipped(const std::string& name) {
        std::ifstream in(game::LevelLoader::DefaultFolder() + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Put(const std::string& name, const std::string& text) {
        std::ofstream(dir / "levels" / name, std::ios::binary) << text;
    }
    size_t CachedCount() const {
        fs::path folder = dir / "data" / "thumbnails" / "levels";
        if (!fs::exists(folder)) return 0;
        return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
};

TEST_F(LevelPicturesTest, LevelFilesAreTakenByModeAndNumber) {
    for (const char* name : {"track_10.json", "track_2.json", "track_01.json", "ramp_01.json",
                             "track_x.json", "track_03.json.bak", "track_.json", "notes.json"})
        Put(name, name);
    std::vector<std::string> ids;
    for (const LevelFile& f : LevelFiles((dir / "levels").string(), GameMode::Track))
        ids.push_back(f.id);
    // Named as the loader takes them: two digits from 01 ("track_2" names no level).
    EXPECT_EQ(ids, (std::vector<std::string>{"track_01", "track_10"}));
    auto ramps = LevelFiles((dir / "levels").string(), GameMode::FallBreak);
    ASSERT_EQ(ramps.size(), 1u);
    EXPECT_EQ(ramps[0].text, "ramp_01.json");
    EXPECT_TRUE(LevelFiles((dir / "missing").string(), GameMode::Track).empty());
}

TEST_F(LevelPicturesTest, AnUnchangedFileReusesItsPictureAndAChangedOneGetsANewOne) {
    LevelFile file{"track_01", Shipped("track_01.json"), 1};
    ASSERT_FALSE(file.text.empty());
    engine::SpritePtr first = LevelPicture(file, 32, 20);
    ASSERT_TRUE(first);
    std::string path = LevelPicturePath(file);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::path(path).parent_path(), dir / "data" / "thumbnails" / "levels");

    // Put a recognisable picture in the cache: the same content must come back with it.
    ASSERT_TRUE(engine::Texture(32, 20, engine::Color(1, 0, 0, 1)).SavePng(path));
    engine::SpritePtr again = LevelPicture(file, 32, 20);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->texture->GetPixel(3, 3), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(CachedCount(), 1u);
    // The key holds the picture code's version as well as the file's content.
    EXPECT_NE(path, game::ThumbnailCache::PathFor("thumbnails/levels", file.id, file.text));
    LevelFile changed = file;
    changed.text += "\n";
    EXPECT_NE(LevelPicturePath(changed), path);
    engine::SpritePtr remade = LevelPicture(changed, 32, 20);
    ASSERT_TRUE(remade);
    EXPECT_EQ(remade->texture->width(), 32);
    EXPECT_EQ(CachedCount(), 2u);

    // Text that is not a level makes no picture, and writes nothing.
    EXPECT_FALSE(LevelPicture({"track_02", "{ not a level"}, 32, 20));
    std::string huge = file.text;
    huge.replace(huge.find("\"spawn\": [-4"), 12, "\"spawn\": [1e400");
    ASSERT_NE(game::LevelLoader::Parse(huge, "track_02.json").Report().find("/spawn/0"),
              std::string::npos);
    EXPECT_FALSE(LevelPicture({"track_02", huge}, 32, 20));
    EXPECT_EQ(CachedCount(), 2u);
    // The scene is left as it was: the picture's world is gone.
    for (engine::Transform* t : engine::FindObjectsByType<engine::Transform>())
        EXPECT_NE(t->gameObject().name, "track_01(Picture)");
}

// A cached picture that is not a usable PNG of the wanted size is rendered again; its size is
// read from the header, so a huge picture is never decoded.
TEST_F(LevelPicturesTest, AnUnusableCachedPictureIsRenderedAgain) {
    LevelFile file{"track_01", Shipped("track_01.json"), 1};
    std::string path = LevelPicturePath(file);
    const unsigned char hugeHeader[] = {0x89, 'P', 'N',  'G',  '\r', '\n', 0x1a, '\n', 0,    0,
                                        0,    13,  'I',  'H',  'D',  'R',  0,    0,    0x4e, 0x20,
                                        0,    0,   0x4e, 0x20, 8,    6,    0,    0,    0};
    const std::function<void()> spoil[] = {
        [&] { ASSERT_TRUE(engine::Texture(7, 3, engine::Color(1, 0, 0, 1)).SavePng(path)); },
        [&] { std::ofstream(path, std::ios::binary) << "not a picture"; },
        [&] {
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(hugeHeader), sizeof hugeHeader);
        },
    };
    for (const auto& s : spoil) {
        s();
        int w = 0, hh = 0;
        engine::SpritePtr picture = LevelPicture(file, 32, 20);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->texture->width(), 32);
        ASSERT_TRUE(game::ThumbnailCache::PngSize(path, w, hh));
        EXPECT_EQ(w, 32);
        EXPECT_EQ(hh, 20);
    }
}

// Dotted, gutter and rainbow pieces set their shape after they are made; the picture's world
// has every course mesh built in the frame the picture is taken.
TEST_F(LevelPicturesTest, ThePictureWorldHasEveryCourseMeshBuilt) {
    for (const char* name :
         {"track_05.json", "track_06.json", "track_07.json", "track_13.json", "track_14.json"}) {
        game::LevelLoadResult r = game::LevelLoader::Parse(Shipped(name), name);
        ASSERT_TRUE(r.ok()) << r.Report();
        engine::GameObject* root = scenes::menu::BuildPictureWorld(*r.level);
        auto generators = root->GetComponentsInChildren<engine::MeshGenerator>(true);
        EXPECT_FALSE(generators.empty());
        for (engine::MeshGenerator* g : generators) {
            EXPECT_FALSE(g->rebuildPending()) << name << " " << g->gameObject().name;
            EXPECT_TRUE(g->mesh() && g->mesh()->vertexCount() > 0) << name;
        }
        engine::DestroyImmediate(root);
    }
}

// Pictures of level files that changed or went away are removed when the menu starts.
TEST_F(LevelPicturesTest, StalePicturesAreRemoved) {
    fs::path folder = dir / "data" / "thumbnails" / "levels";
    fs::create_directories(folder);
    std::ofstream(folder / "track_01-0123456789abcdef.png") << "old";
    std::ofstream(folder / "track_99-0123456789abcdef.png") << "old";
    Open();
    EXPECT_FALSE(fs::exists(folder / "track_01-0123456789abcdef.png"));
    EXPECT_FALSE(fs::exists(folder / "track_99-0123456789abcdef.png"));
}

TEST_F(LevelPicturesTest, HeadlessMakesNoPictures) {
    engine::Application::isHeadless = true;
    EXPECT_FALSE(LevelPicture({"track_01", Shipped("track_01.json")}, 32, 20));
    MainMenuManager& m = Open();
    h.Frame();
    h.Frame();
    ASSERT_EQ(m.arSpriteTrackUI.size(), 15u);
    EXPECT_EQ(m.arSpriteTrackUI[0]->texture->name, "Level1");  // the drawn picture
    EXPECT_EQ(CachedCount(), 0u);
}

// The menu starts on its drawn pictures and swaps in rendered ones a frame at a time; the next
// launch finds them all cached and renders nothing.
TEST_F(LevelPicturesTest, TheMenuRendersMissingPicturesLazilyAndReusesThemOnTheNextLaunch) {
    // A drawing start shows the loading cover on its first frame, before the menu is built.
    Profile();
    h.engine().scenes().LoadNow(scenes::kMenuScene);
    h.Frame();
    EXPECT_TRUE(engine::FindFirstObjectByType<game::LoadingManager>());
    EXPECT_FALSE(engine::FindFirstObjectByType<MainMenuManager>());
    MainMenuManager& m = Open();
    auto* maker = engine::FindFirstObjectByType<scenes::menu::LevelPictureMaker>();
    ASSERT_TRUE(maker);
    EXPECT_FALSE(maker->done());
    EXPECT_LT(CachedCount(), 5u);  // not all on the first frame
    for (int i = 0; i < 25 && !maker->done(); ++i) h.Frame();
    EXPECT_TRUE(maker->done());
    EXPECT_EQ(maker->rendered(), 22);  // and the two mode frames'
    EXPECT_EQ(CachedCount(), 22u);
    EXPECT_EQ(m.frameModes[1]->mainImage->sprite->texture->height(),
              scenes::menu::kModePictureHeight);
    ASSERT_EQ(m.arSpriteTrackUI.size(), 15u);
    ASSERT_EQ(m.arSpriteTrackFallBreakUI.size(), 5u);
    for (const auto& sprite : m.arSpriteTrackUI)
        EXPECT_EQ(sprite->texture->width(), scenes::menu::kLevelPictureWidth);

    h.engine().scenes().LoadNow(scenes::kMenuScene);
    for (int i = 0; i < 3; ++i) h.Frame();
    maker = engine::FindFirstObjectByType<scenes::menu::LevelPictureMaker>();
    ASSERT_TRUE(maker);
    for (int i = 0; i < 25 && !maker->done(); ++i) h.Frame();
    EXPECT_TRUE(maker->done());
    EXPECT_EQ(maker->rendered(), 0);
    EXPECT_EQ(MainMenuManager::Instance->arSpriteTrackFallBreakUI[4]->texture->width(),
              scenes::menu::kLevelPictureWidth);
    EXPECT_EQ(CachedCount(), 22u);
}

}  // namespace
}  // namespace game::testing
