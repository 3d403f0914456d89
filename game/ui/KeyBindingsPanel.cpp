/*
 * Rebinds driving controls through a small state machine held in `listening`. Listen sets it,
 * Update polls for input while it is set, and a cancel, a reset or Bound clears it through
 * SetListening. The bindings themselves live in DriveBindings::Current(), so labels are rewritten
 * from there by Refresh after a change instead of being tracked here. The screen's shortcuts go
 * off when listening starts and return from Update, once no key is newly down.
 */
#include "game/ui/KeyBindingsPanel.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

namespace {

std::string SlotText(const KeyBindingsPanel::Slot& s) {
    const DriveBindings& b = DriveBindings::Current();
    if (s.key < 0) return ButtonLabel(b.button(s.action));
    KeyCode k = b.key(s.action, s.key);
    return k == KeyCode::None ? "-" : KeyLabel(k);
}

// The action a key or button already drives, for the refusal message.
std::string OwnerOfKey(KeyCode key) {
    DriveAction a;
    int slot;
    // A key can be refused without belonging to any driving action; the message then names "the
    // game" as its owner.
    return DriveBindings::Current().FindKey(key, a, slot) ? DriveActionLabel(a) : "the game";
}

std::string OwnerOfButton(GamepadButton button) {
    const DriveBindings& b = DriveBindings::Current();
    for (int i = 0; i < kDriveActionCount; ++i)
        if (b.button(static_cast<DriveAction>(i)) == button)
            return DriveActionLabel(static_cast<DriveAction>(i));
    return "the menus";
}

}  // namespace

void KeyBindingsPanel::SetListening(int slot) {
    listening = slot;
    if (slot >= 0) {
        for (auto& shortcut : shortcuts)
            if (shortcut) shortcut->SetEnabled(false);
    }
    // Back on at the next frame, when the key that ended the listening is no longer new.
    restoreShortcuts_ = slot < 0;
}

void KeyBindingsPanel::Listen(int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return;
    SetListening(slot);
    // Refresh has to come before the "..." below: it restores the label of a slot that was
    // listening until now, and run afterwards it would wipe the prompt.
    Refresh();
    const Slot& s = slots[slot];
    if (s.label) s.label->text = "...";
    if (message)
        message->text =
            std::string(s.key < 0 ? "Press a controller button for " : "Press a key for ") +
            DriveActionLabel(s.action) + " (Escape to cancel)";
}

void KeyBindingsPanel::StopListening() {
    // Lets OnDisable call this at any time: with no slot listening, labels and shortcuts are left
    // alone.
    if (listening < 0) return;
    SetListening(-1);
    Refresh();
}

void KeyBindingsPanel::ResetToDefaults() {
    SetListening(-1);
    DriveBindings::Current().Reset();
    Save();
    Refresh();
    if (message) message->text = "Default controls restored";
}

void KeyBindingsPanel::Refresh() {
    for (Slot& s : slots)
        if (s.label) s.label->text = SlotText(s);
}

void KeyBindingsPanel::Save() {
    // Without a running engine there is no store, and the change lasts only in memory.
    if (auto* e = Engine::TryCurrent()) {
        DriveBindings::Current().Save(e->store());
        e->store().Save();
    }
}

void KeyBindingsPanel::Bound(bool ok, const std::string& what, const std::string& owner) {
    // Taken before SetListening(-1), which clears the index that finds the slot; the message below
    // still needs its action.
    const Slot s = slots[listening];
    SetListening(-1);
    if (ok) Save();
    Refresh();
    if (message)
        message->text = ok ? what + " now drives " + DriveActionLabel(s.action)
                           : what + " is taken by " + owner;
}

void KeyBindingsPanel::Update() {
    if (listening < 0) {
        if (restoreShortcuts_ && !Input::anyKeyDown()) {
            for (auto& shortcut : shortcuts)
                if (shortcut) shortcut->SetEnabled(true);
            restoreShortcuts_ = false;
        }
        return;
    }
    const Slot s = slots[listening];
    // Tested ahead of the scans below, so Escape ends the listening and never reaches BindKey.
    if (Input::GetKeyDown(KeyCode::Escape) ||
        (Input::gamepadConnected() && Input::GetGamepadButtonDown(GamepadButton::Back))) {
        StopListening();
        if (message) message->text = "";
        // Cancelling is all this press does: the screen behind must not close on it too.
        Input::UseKeyDown(KeyCode::Escape);
        Input::UseGamepadButtonDown(GamepadButton::Back);
        return;
    }
    DriveBindings& b = DriveBindings::Current();
    if (s.key >= 0) {
        // Starts just past None, which means an empty slot. If several keys go down in one frame,
        // the lowest enum value is tried and the others are ignored, even when it is refused.
        for (int k = static_cast<int>(KeyCode::None) + 1; k < static_cast<int>(KeyCode::Count);
             ++k) {
            auto key = static_cast<KeyCode>(k);
            if (!Input::GetKeyDown(key)) continue;
            std::string owner = OwnerOfKey(key);  // before binding changes it
            Bound(b.BindKey(s.action, s.key, key), KeyLabel(key), owner);
            return;
        }
    } else if (Input::gamepadConnected()) {
        for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i) {
            auto button = static_cast<GamepadButton>(i);
            if (!Input::GetGamepadButtonDown(button)) continue;
            // Looked up before BindButton for the same reason as the key's owner above.
            std::string owner = OwnerOfButton(button);
            Bound(b.BindButton(s.action, button), ButtonLabel(button), owner);
            return;
        }
    }
}

}  // namespace game
