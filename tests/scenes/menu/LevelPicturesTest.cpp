// The level lists' pictures: made from the level files, cached by content, skipped headless.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/render/RenderSystem.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/ModeUIFrame.h"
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
    std::string savedData = engine::Application::dataPath;
    bool savedHeadless = engine::Application::isHeadless;
    fs::path dir = fs::temp_directory_path() / ("velkaro_levelpics_" + std::to_string(::getpid()));
    LevelPicturesTest() {
        fs::remove_all(dir);
        fs::create_directories(dir / "levels");
        engine::Application::dataPath = (dir / "data").string();
        engine::Application::isHeadless = false;
        h.engine().System<engine::RenderSystem>();
    }
    ~LevelPicturesTest() override {
        engine::Application::isHeadless = savedHeadless;
        engine::Application::dataPath = savedData;
        fs::remove_all(dir);
    }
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
    EXPECT_EQ(ids, (std::vector<std::string>{"track_01", "track_2", "track_10"}));
    auto ramps = LevelFiles((dir / "levels").string(), GameMode::FallBreak);
    ASSERT_EQ(ramps.size(), 1u);
    EXPECT_EQ(ramps[0].text, "ramp_01.json");
    EXPECT_TRUE(LevelFiles((dir / "missing").string(), GameMode::Track).empty());
}

TEST_F(LevelPicturesTest, AnUnchangedFileReusesItsPictureAndAChangedOneGetsANewOne) {
    LevelFile file{"track_01", Shipped("track_01.json")};
    ASSERT_FALSE(file.text.empty());
    engine::SpritePtr first = LevelPicture(file, 32, 20);
    ASSERT_TRUE(first);
    std::string path = LevelPicturePath(file);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::path(path).parent_path(), dir / "data" / "thumbnails" / "levels");

    // Put a recognisable picture in the cache: the same content must come back with it.
    ASSERT_TRUE(engine::Texture(7, 3, engine::Color(1, 0, 0, 1)).SavePng(path));
    engine::SpritePtr again = LevelPicture(file, 32, 20);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->texture->width(), 7);
    EXPECT_EQ(CachedCount(), 1u);

    LevelFile changed = file;
    changed.text += "\n";
    EXPECT_NE(LevelPicturePath(changed), path);
    engine::SpritePtr remade = LevelPicture(changed, 32, 20);
    ASSERT_TRUE(remade);
    EXPECT_EQ(remade->texture->width(), 32);
    EXPECT_EQ(CachedCount(), 2u);

    // Text that is not a level makes no picture, and writes nothing.
    EXPECT_FALSE(LevelPicture({"track_02", "{ not a level"}, 32, 20));
    EXPECT_EQ(CachedCount(), 2u);
    // The scene is left as it was: the picture's world is gone.
    for (engine::Transform* t : engine::FindObjectsByType<engine::Transform>())
        EXPECT_NE(t->gameObject().name, "track_01(Picture)");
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
    h.Frame();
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
