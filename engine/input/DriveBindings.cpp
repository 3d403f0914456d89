/*
 * Holds the player's key and button choices for driving and carries them to and from a stored JSON
 * record. BindKey and BindButton refuse an input that already has another job, and reading a
 * record goes through the same two calls, so stored text must pass the same rules. Load hands the
 * stored text to FromJson, which sets the defaults first and replaces them only when the record
 * reads without an error; Save goes the other way through ToJson.
 */
#include "engine/input/DriveBindings.h"

#include <nlohmann/json.hpp>

#include "engine/data/JsonReader.h"
#include "engine/input/KeyNames.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {

struct ActionName {
    const char* id;
    const char* label;
};

// Rows stand in the order of DriveAction, since the enum value is the index. The ids are also the
// JSON member names, so renaming one makes ReadInto refuse records stored with the old name.
constexpr std::array<ActionName, kDriveActionCount> kActions{{
    {"throttle", "Throttle"},
    {"brake", "Brake / reverse"},
    {"steer_left", "Steer left"},
    {"steer_right", "Steer right"},
    {"handbrake", "Handbrake"},
}};

}  // namespace

const char* DriveActionId(DriveAction action) {
    return kActions[static_cast<int>(action)].id;
}
const char* DriveActionLabel(DriveAction action) {
    return kActions[static_cast<int>(action)].label;
}

// Built with the defaults on the first call and shared from then on. The desktop reader in
// DriveInput.cpp looks here on each read, so a new binding counts from the next one.
DriveBindings& DriveBindings::Current() {
    static DriveBindings bindings;
    return bindings;
}

void DriveBindings::Reset() {
    keys_[Index(DriveAction::Throttle)] = {KeyCode::UpArrow, KeyCode::W};
    keys_[Index(DriveAction::Brake)] = {KeyCode::DownArrow, KeyCode::S};
    keys_[Index(DriveAction::SteerLeft)] = {KeyCode::LeftArrow, KeyCode::A};
    keys_[Index(DriveAction::SteerRight)] = {KeyCode::RightArrow, KeyCode::D};
    keys_[Index(DriveAction::Handbrake)] = {KeyCode::Space, KeyCode::None};
    buttons_[Index(DriveAction::Throttle)] = GamepadButton::RightShoulder;
    buttons_[Index(DriveAction::Brake)] = GamepadButton::LeftShoulder;
    buttons_[Index(DriveAction::SteerLeft)] = GamepadButton::DPadLeft;
    buttons_[Index(DriveAction::SteerRight)] = GamepadButton::DPadRight;
    buttons_[Index(DriveAction::Handbrake)] = GamepadButton::South;
}

bool DriveBindings::IsDefault() const {
    // A new object gets the defaults from its constructor. Slots are compared in order, so the
    // same two keys swapped count as a change.
    DriveBindings defaults;
    return keys_ == defaults.keys_ && buttons_ == defaults.buttons_;
}

bool DriveBindings::FindKey(KeyCode key, DriveAction& action, int& slot) const {
    // Several slots may be empty at once, so None has no single owner to report.
    if (key == KeyCode::None) return false;
    for (int a = 0; a < kDriveActionCount; ++a)
        for (int s = 0; s < kKeysPerAction; ++s)
            if (keys_[a][s] == key) {
                action = static_cast<DriveAction>(a);
                slot = s;
                return true;
            }
    return false;
}

bool DriveBindings::BindKey(DriveAction action, int slot, KeyCode key) {
    if (slot < 0 || slot >= kKeysPerAction || key == KeyCode::Count) return false;
    // Keys the game itself answers to stay out of reach.
    if (key == KeyCode::Escape || key == KeyCode::F11) return false;
    DriveAction owner;
    int ownerSlot;
    // The owner variables are set only when FindKey succeeds, hence the order of this test. Giving
    // a slot the key it already has passes, but with the defaults W is refused for Throttle slot 0
    // because it sits in Throttle slot 1. None is never found, so it goes through and empties the
    // slot.
    if (FindKey(key, owner, ownerSlot) && (owner != action || ownerSlot != slot)) return false;
    keys_[Index(action)][slot] = key;
    return true;
}

bool DriveBindings::BindButton(DriveAction action, GamepadButton button) {
    if (button == GamepadButton::Count || button == GamepadButton::Back ||
        button == GamepadButton::Start)
        return false;  // Back and Start open menus
    // The action's own entry is skipped, so binding its present button again succeeds. With the
    // defaults, South is refused for Brake because Handbrake holds it.
    for (int a = 0; a < kDriveActionCount; ++a)
        if (a != Index(action) && buttons_[a] == button) return false;
    buttons_[Index(action)] = button;
    return true;
}

std::string DriveBindings::ToJson() const {
    nlohmann::ordered_json keys, buttons;
    for (int a = 0; a < kDriveActionCount; ++a) {
        auto action = static_cast<DriveAction>(a);
        keys[DriveActionId(action)] = {KeyId(keys_[a][0]), KeyId(keys_[a][1])};
        buttons[DriveActionId(action)] = ButtonId(buttons_[a]);
    }
    nlohmann::ordered_json out;
    out["keys"] = keys;
    out["buttons"] = buttons;
    return out.dump();
}

bool DriveBindings::FromJson(const std::string& text, std::string* why) {
    // ReadInto changes this object only on success, so after a refusal these defaults stand in
    // full.
    Reset();
    data::Reader r(kStoreKey);
    bool clean = ReadInto(r, text);
    if (!clean && why)
        *why =
            r.issues().empty() ? kStoreKey + std::string(": /: unreadable") : r.issues()[0].Text();
    return clean;
}

bool DriveBindings::ReadInto(data::Reader& r, const std::string& text) {
    data::Limits limits;
    limits.maxBytes = data::caps::kStoredRecord;
    limits.maxDepth = 8;
    limits.maxKeys = 100;
    std::optional<data::Value> doc = r.Parse(text, limits);
    if (!doc || !r.Object(*doc, "")) return false;
    // Read into a blank set so a stored binding never collides with a default it replaced.
    DriveBindings read;
    for (auto& row : read.keys_) row = {KeyCode::None, KeyCode::None};
    for (auto& b : read.buttons_) b = GamepadButton::Count;
    static const data::Value kNone = data::Value::Object();
    const data::Value* keys = doc->Find("keys");
    const data::Value* buttons = doc->Find("buttons");
    // A missing section is read as an empty object, so each action in it gets an error at its own
    // path.
    if (!keys) keys = &kNone;
    if (!buttons) buttons = &kNone;
    for (int a = 0; a < kDriveActionCount; ++a) {
        auto action = static_cast<DriveAction>(a);
        const char* id = DriveActionId(action);
        std::string keyAt = data::Pointer("/keys", id);
        const data::Value* k = keys->Find(id);
        if (!k || !k->IsArray()) {
            r.Error(keyAt, "expected a list of key names");
        } else {
            // A shorter list leaves the other slots at None, and entries past the last slot are
            // ignored.
            for (int s = 0; s < kKeysPerAction && s < static_cast<int>(k->size()); ++s) {
                const data::Value& v = (*k)[size_t(s)];
                auto key = v.IsString() ? KeyFromId(v.AsString()) : std::nullopt;
                if (!key)
                    r.Error(data::Pointer(keyAt, size_t(s)), "not a key name");
                else if (!read.BindKey(action, s, *key))
                    r.Error(data::Pointer(keyAt, size_t(s)), "the key is taken or reserved");
            }
        }
        std::string buttonAt = data::Pointer("/buttons", id);
        const data::Value* b = buttons->Find(id);
        auto button = b && b->IsString() ? ButtonFromId(b->AsString()) : std::nullopt;
        if (!button)
            r.Error(buttonAt, "not a button name");
        else if (!read.BindButton(action, *button))
            r.Error(buttonAt, "the button is taken or reserved");
    }
    if (!r.ok()) return false;
    *this = read;
    return true;
}

void DriveBindings::Load(const KeyValueStore& store) {
    if (!store.HasKey(kStoreKey)) {
        Reset();
        return;
    }
    std::string why;
    if (!FromJson(store.GetString(kStoreKey), &why))
        Log::Warning("The stored control bindings cannot be read (" + why +
                     "); using the default keys.");
}

void DriveBindings::Save(KeyValueStore& store) const {
    // Defaults are stored as no record at all, which Load answers with Reset.
    if (IsDefault())
        store.DeleteKey(kStoreKey);
    else
        store.SetString(kStoreKey, ToJson());
}

}  // namespace engine
