/*
 * Takes a key binding panel through rebinding with simulated key and gamepad input. Listen puts
 * one slot in waiting; the next press that a frame delivers is then bound, refused or taken as a
 * cancel, and the slot's label and the message show the outcome. The bindings and the input state
 * are global, so the fixture resets both before and after each test.
 */
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/ui/KeyBindingsPanel.h"
#include "tests/game/ui/UiFixture.h"

namespace game {
namespace {

using engine::DriveAction;
using engine::DriveBindings;
using engine::Input;
using engine::KeyCode;

struct KeyBindingsPanelTest : UiFixture {
    KeyBindingsPanel* panel = nullptr;
    engine::Text* message = nullptr;
    engine::Text* throttle2 = nullptr;

    KeyBindingsPanelTest() {
        DriveBindings::Current().Reset();
        Input::Reset();
        auto* o = engine::GameObject::Create("Bindings", &canvas->transform());
        message =
            engine::GameObject::Create("Message", &o->transform())->AddComponent<engine::Text>();
        throttle2 = engine::GameObject::Create("T2", &o->transform())->AddComponent<engine::Text>();
        panel = o->AddComponent<KeyBindingsPanel>();
        panel->message = message;
        panel->slots.push_back({DriveAction::Throttle, 1, throttle2});
        // An index of -1 makes this the controller slot. It has no label, so the panel must also
        // cope with a slot without text.
        panel->slots.push_back({DriveAction::Handbrake, -1, {}});
        // The slots were filled after the component was added, so the labels are brought up to
        // date by hand.
        panel->Refresh();
    }
    ~KeyBindingsPanelTest() override {
        DriveBindings::Current().Reset();
        Input::Reset();
    }
    // The harness has no platform, so input phases are stepped here.
    void Step() {
        // Comes before the engine frame, so that the panel's update sees the simulated change as
        // new in this frame.
        Input::BeginFrame();
        h.Frame();
    }
    void Press(KeyCode key) {
        Input::SimulateKey(key, true);
        Step();
        // The release gets a frame of its own; otherwise the key would still count as held at the
        // next press.
        Input::SimulateKey(key, false);
        Step();
    }
};

TEST_F(KeyBindingsPanelTest, BindsTheNextKeyRefusesATakenOneAndStores) {
    EXPECT_EQ(throttle2->text, "W");
    panel->Listen(0);
    EXPECT_EQ(throttle2->text, "...");
    Press(KeyCode::S);  // the brake's
    EXPECT_EQ(message->text, "S is taken by Brake / reverse");
    EXPECT_EQ(throttle2->text, "W");
    // A refusal also ends the listening, so the slot has to be chosen again before another key is
    // tried.
    EXPECT_EQ(panel->listening, -1);

    panel->Listen(0);
    Press(KeyCode::I);
    EXPECT_EQ(message->text, "I now drives Throttle");
    EXPECT_EQ(throttle2->text, "I");
    EXPECT_TRUE(h.engine().store().HasKey(DriveBindings::kStoreKey));

    // The screen's own Escape shortcut stands aside while a slot listens.
    auto* shortcut = panel->gameObject().AddComponent<engine::Text>();
    // A plain text component stands in for the shortcut, as only its enabled flag is looked at.
    panel->shortcuts.push_back(engine::Ref<engine::Component>(shortcut));
    panel->Listen(0);
    EXPECT_FALSE(shortcut->enabled());
    Press(KeyCode::Escape);  // cancels, nothing changes
    // The key bound earlier, not the default W, so cancelling goes back to the binding before
    // Listen.
    EXPECT_EQ(DriveBindings::Current().key(DriveAction::Throttle, 1), KeyCode::I);
    EXPECT_TRUE(shortcut->enabled());

    panel->ResetToDefaults();
    EXPECT_EQ(throttle2->text, "W");
    // Going back to the defaults removes the stored entry instead of saving the defaults over it.
    EXPECT_FALSE(h.engine().store().HasKey(DriveBindings::kStoreKey));
}

TEST_F(KeyBindingsPanelTest, ControllerSlotsListenToButtonsOnly) {
    Input::SimulateGamepadConnected(true);
    Step();
    panel->Listen(1);
    Press(KeyCode::K);  // a key does not bind a controller slot
    // The key press was neither bound nor taken as a cancel: the slot goes on waiting for a
    // button.
    EXPECT_EQ(panel->listening, 1);
    Input::SimulateGamepadButton(engine::GamepadButton::East, true);
    Step();
    Input::SimulateGamepadButton(engine::GamepadButton::East, false);
    Step();
    EXPECT_EQ(DriveBindings::Current().button(DriveAction::Handbrake), engine::GamepadButton::East);
    Input::SimulateGamepadConnected(false);
}

}  // namespace
}  // namespace game
