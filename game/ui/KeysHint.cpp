/*
 * Builds a panel of driving controls entirely in code, then runs it through one coroutine that
 * waits, shows, fades and switches it off. Build lays out a title, one row per drive action and
 * the lines about flying, and adds the KeysHint component to the finished panel. Key names are
 * read once during Build, so a later rebinding does not change a panel already made. The panel's
 * CanvasGroup carries the fading for all its children.
 */
#include "game/ui/KeysHint.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/DriveBindings.h"
#include "engine/input/KeyNames.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

namespace {

const Color kPlate = Color::Bytes(18, 22, 34, 215);
const Color kKeyPlate = Color::Bytes(52, 140, 240);
const Color kLabel = Color::Bytes(200, 210, 230);

RectTransform& Element(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos,
                       Vec2 size) {
    GameObject* o = GameObject::Create(name, &parent);
    auto* r = o->AddComponent<RectTransform>();
    r->AnchorAt(anchor);
    // With the pivot in the middle, `pos` places the element's centre relative to its anchor,
    // which the offsets in Build rely on.
    r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return *r;
}

Text& Label(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const std::string& text, int fontSize, Text::Alignment align, Color color,
            bool bold = false) {
    auto& r = Element(name, parent, anchor, pos, size);
    auto* t = r.gameObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    t->bold = bold;
    t->raycastTarget = false;
    return *t;
}

}  // namespace

std::string KeysHint::KeysText(int action) {
    const DriveBindings& b = DriveBindings::Current();
    auto a = static_cast<DriveAction>(action);
    std::string out;
    // Empty slots are skipped and the separator is added only after earlier text, so an action
    // with just its second slot bound shows that key alone.
    for (int slot = 0; slot < kKeysPerAction; ++slot) {
        KeyCode key = b.key(a, slot);
        if (key == KeyCode::None) continue;
        if (!out.empty()) out += " / ";
        out += KeyLabel(key);
    }
    return out.empty() ? "-" : out;
}

KeysHint& KeysHint::Build(Transform& canvas, std::function<bool()> ready) {
    const int rows = kDriveActionCount;
    const float rowHeight = 44, width = 520;
    // Lines under the keys say how the same keys fly the car.
    const int kAirLines = 3;
    // Follows the number of actions: six rows, say, would give 70 + 264 + 90 + 10 = 434.
    const float height = 70 + rows * rowHeight + kAirLines * 30 + 10;
    // Middle of the left edge: clear of the driving buttons below and the banner at the bottom.
    auto& panel = Element("KeysHint", canvas, {0, 0.5f}, {40 + width / 2, 40}, {width, height});
    auto* plate = panel.gameObject().AddComponent<Image>();
    plate->sprite = ProceduralSprites::RoundedRect();
    plate->type = Image::Type::Sliced;
    plate->color = kPlate;
    plate->raycastTarget = false;
    auto* group = panel.gameObject().AddComponent<CanvasGroup>();
    // The panel lies over the game, so touches have to pass through to what is beneath it.
    group->blocksRaycasts = false;
    group->interactable = false;

    Label("Title", panel.transform(), {0.5f, 1}, {0, -32}, {width - 40, 40}, "Controls", 30,
          Text::Alignment::MiddleCenter, Color(1, 1, 1, 1), true);
    for (int i = 0; i < rows; ++i) {
        // Measured down from the panel's top edge: rows sit at -76, -120, -164 and so on.
        float y = -76 - i * rowHeight;
        auto action = static_cast<DriveAction>(i);
        Label(std::string(DriveActionId(action)) + "_label", panel.transform(), {0, 1}, {150, y},
              {240, rowHeight}, DriveActionLabel(action), 24, Text::Alignment::MiddleLeft, kLabel);
        // Anchored to the right edge, while the label is anchored to the left. In a panel 520 wide
        // the label spans 30 to 270 and this plate 280 to 500, leaving a gap of 10; widening
        // either one means checking the other.
        auto& keyPlate = Element(std::string(DriveActionId(action)) + "_keys", panel.transform(),
                                 {1, 1}, {-130, y}, {220, rowHeight - 8});
        auto* img = keyPlate.gameObject().AddComponent<Image>();
        img->sprite = ProceduralSprites::RoundedRect();
        img->type = Image::Type::Sliced;
        img->color = kKeyPlate;
        img->raycastTarget = false;
        Label("Keys", keyPlate.transform(), {0.5f, 0.5f}, {0, 0}, {210, rowHeight - 8}, KeysText(i),
              24, Text::Alignment::MiddleCenter, Color(1, 1, 1, 1), true);
    }
    const char* air[] = {"In the air: throttle tips the nose down,",
                         "brake lifts it, steering rolls the car,",
                         "handbrake + steering spins it"};
    for (int i = 0; i < kAirLines; ++i)
        Label(std::string("Air") + std::to_string(i), panel.transform(), {0.5f, 1},
              {0, -76 - rows * rowHeight - i * 30 + 2}, {width - 40, 30}, air[i], 22,
              Text::Alignment::MiddleLeft, kLabel);
    auto* hint = panel.gameObject().AddComponent<KeysHint>();
    hint->ready = std::move(ready);
    // A panel that has to wait starts transparent and is faded in by the routine; without `ready`
    // it is visible at once.
    if (hint->ready) group->alpha = 0;
    return *hint;
}

void KeysHint::OnEnable() {
    // A panel switched off midway starts its whole wait again, but one that has finished stays
    // finished.
    if (!done_) StartCoroutine(ShowThenFade());
}

Routine KeysHint::ShowThenFade() {
    if (ready) {
        while (!ready()) co_await WaitForSecondsRealtime(0.1f);
        if (auto* group = GetComponent<CanvasGroup>()) DOFade(*group, 1.0f, 0.3f).SetUpdate(true);
    }
    // Counted from the start of the fade-in, so its 0.3 seconds are part of showSeconds.
    co_await WaitForSecondsRealtime(showSeconds);
    if (auto* group = GetComponent<CanvasGroup>()) {
        DOFade(*group, 0.0f, fadeSeconds).SetUpdate(true);
        // Waits out the fade, since switching the object off sooner would cut it short.
        co_await WaitForSecondsRealtime(fadeSeconds);
    }
    // Set before the object goes inactive, because that stops this routine.
    done_ = true;
    gameObject().SetActive(false);
}

}  // namespace game
