#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/TestHarness.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Graphic.h"
#include "game/menu/LoadingManager.h"
#include "game/menu/MainMenuManager.h"
#include "game/profile/UserData.h"
#include "scenes/Scenes.h"

namespace game {
namespace {

class LoadingManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scenes::RegisterMenuScene(h.engine().scenes());
        h.engine().scenes().LoadNow(scenes::kMenuScene);
        loading = LoadingManager::Instance();
        // The menu lifts the cover on its own; these cases drive the cover by hand.
        if (auto* home = engine::FindFirstObjectByType<MainMenuManager>())
            engine::DestroyImmediate(&home->gameObject());
    }
    std::vector<engine::Graphic*> Cover() {
        std::vector<engine::Graphic*> out{loading->panelLoading->GetComponent<engine::Graphic>()};
        for (int i = 0; i < 3; ++i)
            out.push_back(loading->panelLoading->transform()
                              .GetChild(i)
                              ->gameObject()
                              .GetComponent<engine::Graphic>());
        out.push_back(loading->imageTitle.Get());
        return out;
    }
    engine::Harness h;
    LoadingManager* loading = nullptr;
};

TEST_F(LoadingManagerTest, CreationAppliesProcessSettingsAndATip) {
    EXPECT_TRUE(engine::Culture::IsInvariant());
    EXPECT_EQ(engine::QualitySettings::vSyncCount, 0);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);  // graphicQuality 1 on a new profile
    const auto& tips = LoadingManager::kTips;
    EXPECT_NE(std::find(tips.begin(), tips.end(), loading->textRecommend->text), tips.end());
}

TEST_F(LoadingManagerTest, FadesTakeHalfASecondAndShowLoadingCoversAtOnce) {
    loading->FadeOut();
    h.Seconds(0.25);
    for (auto* g : Cover()) {
        EXPECT_GT(g->color.a, 0.0f);
        EXPECT_LT(g->color.a, 1.0f);
    }
    h.Seconds(0.3);
    for (auto* g : Cover()) EXPECT_FLOAT_EQ(g->color.a, 0.0f);

    loading->textRecommend->text = "stale";
    loading->ShowLoading();
    for (auto* g : Cover()) EXPECT_EQ(g->color, engine::Color::White());
    EXPECT_NE(loading->textRecommend->text, "stale");
    h.Seconds(1);
    for (auto* g : Cover()) EXPECT_FLOAT_EQ(g->color.a, 1.0f);  // nothing left fading it out

    loading->FadeOut();
    h.Seconds(0.2);
    loading->FadeIn();  // takes over from the fade-out
    h.Seconds(0.6);
    for (auto* g : Cover()) EXPECT_FLOAT_EQ(g->color.a, 1.0f);
}

TEST_F(LoadingManagerTest, ReloadedMenuKeepsTheFirstCoverAndItsFlags) {
    loading->isInGarageHome = true;
    loading->isIngame = true;
    h.engine().scenes().LoadScene(scenes::kMenuScene);
    h.Frames(2);
    EXPECT_EQ(engine::FindObjectsByType<LoadingManager>().size(), 1u);
    EXPECT_EQ(LoadingManager::Instance(), loading);
    EXPECT_TRUE(loading->isInGarageHome);
    EXPECT_TRUE(loading->isIngame);
    EXPECT_EQ(UserData::current->session, 1);
}

// The start level: the player's pick when there is one, else the machine's recommended level,
// which the profile then shows without taking it for a pick.
TEST_F(LoadingManagerTest, StartLevelIsThePlayersPickElseTheRecommendedOne) {
    struct Case {
        const char* stored;  // profile text; "" for a first launch
        bool software;
        int level;
        int graphicQuality;
        bool chosen;
    } cases[] = {
        {"", false, 2, 1, false},
        {"", true, 0, 0, false},
        {R"({"graphicQuality":1,"graphicQualityChosen":true})", true, 2, 1, true},
        {R"({"graphicQuality":0,"graphicQualityChosen":true})", false, 0, 0, true},
        // the game's own low pick on an earlier software start is no pick on a GPU
        {R"({"graphicQuality":0,"graphicQualityChosen":false})", false, 2, 1, false},
        // written before the field: a low quality came from the toggle, high may be the default
        {R"({"graphicQuality":0})", false, 0, 0, true},
        {R"({"graphicQuality":1})", true, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.software ? " software" : " gpu"));
        UserData::current.reset();
        UserData::isLoaded = false;
        engine::Prefs::SetString(UserData::kStoreKey, c.stored);
        engine::QualitySettings::softwareRenderer = c.software;
        engine::QualitySettings::SetQualityLevel(1);
        loading->ApplyGraphicQuality();
        ASSERT_TRUE(UserData::current);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(UserData::current->graphicQuality, c.graphicQuality);
        EXPECT_EQ(UserData::current->graphicQualityChosen, c.chosen);
    }
}

TEST_F(LoadingManagerTest, APickSurvivesASaveAndTheNextStart) {
    engine::QualitySettings::softwareRenderer = true;
    loading->ApplyGraphicQuality();
    UserData::current->graphicQuality = 1;  // what the pause toggle does
    UserData::current->graphicQualityChosen = true;
    UserData::Save();
    UserData::current.reset();
    UserData::isLoaded = false;
    loading->ApplyGraphicQuality();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    std::string text = engine::Prefs::GetString(UserData::kStoreKey);
    EXPECT_NE(text.find("\"graphicQualityChosen\":true}"), std::string::npos) << text;
}

}  // namespace
}  // namespace game
