// The ride height the player bought, in the real menu scene: the garage's display car stands
// at it, and the wheels screen starts from it with stock height at the slider's low end.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/vehicle/CarController.h"
#include "game/customize/CarCustomizeProperty.h"
#include "game/customize/CarCustomizeStore.h"
#include "game/customize/CustomizeRimUIController.h"
#include "game/customize/CustomizeUIController.h"
#include "game/menu/GarageController.h"
#include "game/ui/SimpleSlider.h"
#include "tests/game/menu/MenuFixture.h"

namespace game::testing {
namespace {

class GarageRideHeightTest : public MenuTest {
  protected:
    engine::GameObject& Car() { return *GarageController::Instance->listCars[0]; }
    float BodyHeight() { return Car().transform().Find("Model")->localPosition().y; }
    // Wheel FL's height over the car's origin, where the display car stands on it.
    float WheelHeight() { return Car().transform().Find("Wheel FL")->localPosition().y; }
};

TEST_F(GarageRideHeightTest, TheGarageShowsTheBoughtHeightAndTheSliderStartsFromStock) {
    // The same car without a stored height, for the stock pose.
    Open();
    Settle();
    const float stockBody = BodyHeight(), stockWheel = WheelHeight();

    CarCustomizeProperty bought;
    bought.carId = "Sedan";
    bought.rimId.clear();
    bought.tireId.clear();
    bought.suspension = 1;
    CarCustomizeStore::Save(bought);
    Open();
    Settle();
    const float lift = CarCustomizeProperty::maxSuspensionDistance;
    EXPECT_NEAR(BodyHeight(), stockBody + lift, 1e-4f);
    EXPECT_NEAR(WheelHeight(), stockWheel, 1e-4f);  // still on the ground

    Press("ButtonGarage");
    h.Seconds(1);
    Press("ButtonCustomize");
    h.Seconds(1);
    engine::FindObjectsByType<CustomizeUIController>()[0]->OpenCustomizeRim();
    h.Seconds(1);
    CustomizeRimUIController* rim = engine::FindObjectsByType<CustomizeRimUIController>()[0];
    EXPECT_FLOAT_EQ(rim->distanceSlider->NormalizedValue(), 1);
    EXPECT_NEAR(BodyHeight(), stockBody + lift, 0.01f);
    rim->distanceSlider->SetNormalizedValue(0);
    h.Seconds(4);
    EXPECT_NEAR(BodyHeight(), stockBody, 0.01f);  // stock, not below it
    EXPECT_NEAR(WheelHeight(), stockWheel, 1e-4f);
    rim->Hide();  // not bought: back to the bought height
    h.Seconds(4);
    EXPECT_NEAR(BodyHeight(), stockBody + lift, 0.01f);
}

}  // namespace
}  // namespace game::testing
