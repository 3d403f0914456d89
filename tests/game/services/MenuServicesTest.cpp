/*
 * Loads the menu scene twice and checks that the ad, tracker and remote configuration services
 * stay single and are not started again by the reload.
 */
#include <gtest/gtest.h>

#include "scenes/Scenes.h"
#include "tests/game/services/ServicesFixture.h"

namespace game::testing {
namespace {

class MenuServicesTest : public ServicesTest {};

TEST_F(MenuServicesTest, ReloadedMenuKeepsOneOfEachServiceAndStartsThemOnce) {
    auto& scenes = h.engine().scenes();
    scenes::RegisterMenuScene(scenes);
    scenes.LoadNow(scenes::kMenuScene);
    h.Frame();
    // Both start-ups are answered before the reload, so a repeated one would show as a second
    // initialize call or a newly pending check.
    fakes.ads->FinishInitialization();
    fakes.analytics->FinishCheck(engine::DependencyStatus::Available);
    EXPECT_EQ(fakes.config->fetchStarts, 1);

    scenes.LoadScene(scenes::kMenuScene);
    h.Frames(3);
    EXPECT_EQ(engine::FindObjectsByType<AdManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsByType<TrackerController>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsByType<RemoteConfigControl>().size(), 1u);
    EXPECT_EQ(fakes.ads->initializeCalls, 1);
    EXPECT_FALSE(fakes.analytics->pendingCheck);  // no second dependency check
    EXPECT_TRUE(Tracker::IsReady());
}

}  // namespace
}  // namespace game::testing
