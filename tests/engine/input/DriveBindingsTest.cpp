/*
 * Checks how driving actions are tied to two key slots and one gamepad button apiece, how those
 * ties are stored, and how the desktop reader uses them. A bind that would take a key or button
 * from another action returns false and changes nothing. Save and Load pass through a store under
 * one key, and a text that cannot be used leaves the defaults. The reader consults the shared
 * Current() object, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include "engine/input/DriveBindings.h"
#include "engine/input/DriveInput.h"
#include "engine/input/Input.h"
#include "engine/store/MemoryStore.h"

namespace engine::testing {
namespace {

TEST(DriveBindings, RefusesAKeyOrButtonThatDrivesAnotherAction) {
    DriveBindings b;
    // S sits in a slot of the brake, and the check looks across actions, so throttle keeps the W
    // it had.
    EXPECT_FALSE(b.BindKey(DriveAction::Throttle, 1, KeyCode::S));  // brake's
    EXPECT_EQ(b.key(DriveAction::Throttle, 1), KeyCode::W);
    EXPECT_FALSE(b.BindKey(DriveAction::Brake, 0, KeyCode::Escape));       // the game's own key
    EXPECT_FALSE(b.BindButton(DriveAction::Brake, GamepadButton::South));  // handbrake's
    EXPECT_FALSE(b.BindButton(DriveAction::Brake, GamepadButton::Start));
    // Rebinding a slot to the key it already has, or to a free key, is fine.
    EXPECT_TRUE(b.BindKey(DriveAction::Throttle, 1, KeyCode::W));
    EXPECT_TRUE(b.BindKey(DriveAction::Throttle, 1, KeyCode::I));
    EXPECT_TRUE(b.BindButton(DriveAction::Handbrake, GamepadButton::East));
    // Freed keys and buttons can be taken by others.
    EXPECT_TRUE(b.BindKey(DriveAction::Handbrake, 1, KeyCode::W));
    EXPECT_TRUE(b.BindButton(DriveAction::Brake, GamepadButton::South));
    EXPECT_FALSE(b.IsDefault());
    b.Reset();
    EXPECT_TRUE(b.IsDefault());
}

TEST(DriveBindings, SurviveTheStoreAndUnreadableEntriesFallBackToDefaults) {
    MemoryStore store;
    DriveBindings b;
    ASSERT_TRUE(b.BindKey(DriveAction::SteerLeft, 0, KeyCode::J));
    ASSERT_TRUE(b.BindButton(DriveAction::Throttle, GamepadButton::North));
    b.Save(store);
    // A second object starts from the defaults, so J and North can have come from nowhere but the
    // store.
    DriveBindings again;
    again.Load(store);
    EXPECT_EQ(again.key(DriveAction::SteerLeft, 0), KeyCode::J);
    EXPECT_EQ(again.button(DriveAction::Throttle), GamepadButton::North);

    DriveBindings defaults;
    // The store still holds the entry saved by b, so saving the defaults has to remove it, not
    // merely skip writing.
    defaults.Save(store);  // the defaults need no entry
    EXPECT_FALSE(store.HasKey(DriveBindings::kStoreKey));

    // The first problem of an unreadable entry is named by its place.
    std::string why;
    EXPECT_FALSE(DriveBindings().FromJson(R"({"keys":{"throttle":["Nope","W"]}})", &why));
    EXPECT_EQ(why, "controls_bindings: /keys/throttle/0: not a key name");

    // The last text is well formed and names real keys, but W stands under both throttle and
    // brake, so it is refused as a whole.
    for (const char* text :
         {"not json", R"({"keys":{"throttle":["Nope","W"]}})",
          // two actions on one key
          R"({"keys":{"throttle":["UpArrow","W"],"brake":["W","S"],"steer_left":["LeftArrow","A"],
              "steer_right":["RightArrow","D"],"handbrake":["Space","None"]},
              "buttons":{"throttle":"RightShoulder","brake":"LeftShoulder","steer_left":"DPadLeft",
              "steer_right":"DPadRight","handbrake":"South"}})"}) {
        store.SetString(DriveBindings::kStoreKey, text);
        DriveBindings read;
        // Starts from a changed binding, so Load must actively go back to the defaults; leaving
        // the object alone would fail.
        ASSERT_TRUE(read.BindKey(DriveAction::Brake, 1, KeyCode::K));
        read.Load(store);
        EXPECT_TRUE(read.IsDefault()) << text;
    }
}

TEST(DriveBindings, TheDesktopReaderDrivesWithTheBoundKeys) {
    Input::Reset();
    DriveBindings& current = DriveBindings::Current();
    ASSERT_TRUE(current.BindKey(DriveAction::Throttle, 0, KeyCode::I));
    Input::SimulateKey(KeyCode::I, true);
    Input::BeginFrame();
    EXPECT_EQ(DesktopDriveInput::Read().throttle, 1);
    Input::SimulateKey(KeyCode::I, false);
    Input::SimulateKey(KeyCode::UpArrow, true);
    Input::BeginFrame();
    EXPECT_EQ(DesktopDriveInput::Read().throttle, 0);  // no longer bound
    Input::SimulateKey(KeyCode::UpArrow, false);
    current.Reset();
    Input::Reset();
}

}  // namespace
}  // namespace engine::testing
