/*
 * Lays out a page of sample widgets, with one builder function per section. BuildWidgetGallery
 * cuts the canvas into areas and passes each to its builder, which adds a heading and then creates
 * its widgets with the kit helpers. Positions are mostly anchor fractions of the direct parent, so
 * a section can be moved or resized by changing the area it is given. The widgets show fixed
 * sample values; the tabs and the slider also carry callbacks, which outlive the builder and so
 * capture what they need by value.
 */
#include "scenes/gallery/WidgetGallery.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/AutoRound.h"
#include "game/ui/ButtonLightingEffect.h"
#include "game/ui/ButtonScaleAnimation.h"
#include "game/ui/FXButton.h"
#include "game/ui/SimpleSlider.h"
#include "game/ui/SimpleSliderPointer.h"
#include "game/ui/ToggleButton.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"

namespace scenes {

using namespace engine;
using namespace game::kit;
namespace sprites = engine::ProceduralSprites;

namespace {

// A section's heading.
void Heading(Transform& parent, const std::string& s, Vec2 min, Vec2 max) {
    Prose(Box("Caption", parent, min, max), s, 15, kMuted, Text::Alignment::MiddleLeft);
}

// A flat kit button filling the part of `parent` between two anchor points.
Button* GalleryButton(const std::string& name, Transform& parent, Vec2 min, Vec2 max,
                      const Color& c, const std::string& label) {
    return MakeButton(name, Box(name, parent, min, max, 6), ButtonStyle::Flat(c), label, 20,
                      nullptr);
}

// Works on the whole canvas rather than an area of its own: the heading takes the top 7% and the
// three buttons share the band from 0.77 to 0.93, which BuildWidgetGallery leaves free above its
// columns.
void BuildButtons(Transform& area) {
    Heading(area, "Buttons  按钮", {0, 0.93f}, {1, 1});

    // The light band sweeps through a material shared by every shimmering button.
    auto light = std::make_shared<Material>("UI/ButtonLight");
    light->name = "Button Light";
    Button* play = GalleryButton("Play", area, {0, 0.77f}, {0.34f, 0.93f}, kGreen, "Play  开始");
    play->GetComponent<Image>()->material = light;
    auto* band = play->gameObject().AddComponent<game::ButtonLightingEffect>();
    // The image and the effect must hold the same material, since the sweep reaches the button
    // through it.
    band->material = light;
    // The band is laid out in the button's own 0..1 rectangle, so on this wide button a
    // small angle already leans it well over, the way the Shop shine leans.
    band->angle = -10;
    band->brightness = 0.55f;
    // In units of the button's rectangle the band travels from -0.8 to 0.8, which is 1.6 widths in
    // 1.6 seconds, or one width per second on average.
    band->startOffset = {-0.8f, 0};
    band->endOffset = {0.8f, 0};
    band->duration = 1.6f;
    band->brightCurve = AnimationCurve::Linear(0, 1, 1, 1);
    band->StartTween();  // the values above are set after the component woke

    // A soft shine crossing the button, clipped to it.
    Button* shop = GalleryButton("Shop", area, {0.34f, 0.77f}, {0.67f, 0.93f}, kBlue, "Shop  商店");
    // Clipped to the button's rounded shape (the rounded sprite's corner radius), not just
    // its rectangle, so no square corner of the shine shows outside it.
    shop->gameObject().AddComponent<RectMask2D>()->cornerRadius = 18;
    RectTransform* shine = At("Shine", shop->transform(), {0.5f, 0.5f}, {0, 0}, {46, 140});
    Fill(shine, Color(1, 1, 1, 0.8f), sprites::SoftBand());
    shine->transform().SetLocalEulerAngles({0, 0, -20});
    shine->transform().SetAsFirstSibling();  // the sweep moves the first child
    auto* fx = shop->gameObject().AddComponent<game::FXButton>();
    fx->border = 120;
    fx->time = 2.4f;

    // A locked one: greyscale and not interactable.
    Button* locked =
        GalleryButton("Locked", area, {0.67f, 0.77f}, {1, 0.93f}, kGold, "Locked  锁定");
    // Two separate settings: the material changes only how the background looks, and the flag
    // below is what refuses input. A locked button needs both.
    locked->GetComponent<Image>()->material = Graphic::GreyscaleMaterial();
    locked->interactable = false;
}

void BuildToggles(Transform& column) {
    Heading(column, "Toggles  开关", {0, 0.74f}, {1, 1});
    RectTransform* row = Box("TogglesRow", column, {0, 0.04f}, {1, 0.74f});
    Fill(row, kCard, sprites::RoundedRect());

    // A check box.
    RectTransform* check = Box("Sound", row->transform(), {0.02f, 0.15f}, {0.45f, 0.85f});
    auto* toggle = check->gameObject().AddComponent<Toggle>();
    toggle->transition = Selectable::Transition::None;
    RectTransform* box = At("Box", check->transform(), {0, 0.5f}, {18, 0}, {30, 30});
    Plate(box, kGreen);
    check->gameObject().AddComponent<Image>()->color = Color::Clear();  // takes the taps
    RectTransform* mark = Box("Check", box->transform(), {0, 0}, {1, 1});
    toggle->graphic = Prose(mark, "✓", 24, Color::White());
    // Set after the graphic is assigned, so that the check mark is there to follow the starting
    // state.
    toggle->SetIsOn(true);
    Text* label = Prose(Box("Label", check->transform(), {0, 0}, {1, 1}), "Sound 声音", 15,
                        Color::White(), Text::Alignment::MiddleLeft);
    // The inset of 40 keeps the text clear of the 30-wide box at the left edge, while the label
    // still shares the check box's full rectangle.
    label->rectTransform()->Stretch(40, 0, 0, 0);
    label->horizontalOverflow = Text::Overflow::Overflow;

    // Two tabs that swap sprites, as the shop's do.
    auto selected = sprites::RoundedRect();
    auto normal = sprites::RoundedFrame();
    std::vector<game::ToggleButton*> tabs;
    const char* names[] = {"Cash", "钻石"};
    for (int i = 0; i < 2; ++i) {
        // Each tab is 0.19 of the row wide on a step of 0.2: the first spans 0.47 to 0.66 and the
        // second 0.67 to 0.86, which leaves the right end for the spinner at 0.93.
        RectTransform* tab =
            Box(names[i], row->transform(), {0.47f + i * 0.2f, 0.2f}, {0.66f + i * 0.2f, 0.8f}, 2);
        Image* img = Fill(tab, kBlue, normal);
        img->raycastTarget = true;
        auto* tb = tab->gameObject().AddComponent<game::ToggleButton>();
        tb->normalSprite = normal;
        tb->selectedSprite = selected;
        tb->image = img;
        tabs.push_back(tb);
        Prose(Box("Label", tab->transform(), {0, 0}, {1, 1}), names[i], 16);
    }
    // A second loop, because each listener copies the tabs vector. Attached in the first loop, the
    // first tab's copy would hold one entry, and its callback would read past the end at k = 1.
    for (int i = 0; i < 2; ++i) {
        auto* button = tabs[i]->gameObject().AddComponent<Button>();
        // Sets both tabs on every click, so exactly one ends up selected, even when the clicked
        // tab already was. The copied pointers are raw: the two tabs must live and go together.
        button->onClick.AddListener([tabs, i] {
            for (int k = 0; k < 2; ++k) tabs[k]->SetSelected(k == i);
        });
    }
    // No click has happened yet, so the starting choice is made by hand; the other tab keeps the
    // normal sprite it was filled with.
    tabs[0]->SetSelected(true);

    // A spinner.
    RectTransform* spin = At("Spinner", row->transform(), {0.93f, 0.5f}, {0, 0}, {30, 30});
    Image* ring = Fill(spin, kGold, sprites::Ring());
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    // The open 28%, about 101 degrees, is what makes the turning visible; a full ring would look
    // still.
    ring->fillAmount = 0.72f;
    auto* round = spin->gameObject().AddComponent<game::AutoRound>();
    round->isRound = true;
    round->speed = 240;
    round->velocity = {0, 0, -1};
}

void BuildProgress(Transform& column) {
    Heading(column, "Progress  进度", {0, 0.74f}, {1, 1});
    RectTransform* row = Box("ProgressRow", column, {0, 0.04f}, {1, 0.74f});
    Fill(row, kCard, sprites::RoundedRect());

    RectTransform* track = Box("Bar", row->transform(), {0.05f, 0.36f}, {0.7f, 0.64f});
    Fill(track, kInk, sprites::RoundedRect());
    // The bar's length is its right anchor, 0.68 of the track. Nothing links it to the "68 / 100"
    // text below, so change both together.
    RectTransform* bar = Box("Fill", track->transform(), {0, 0}, {0.68f, 1});
    Fill(bar, Color::White(), sprites::RoundedRect());
    auto* gradient = bar->gameObject().AddComponent<Gradient>();
    gradient->direction = Gradient::Direction::Horizontal;
    gradient->colorFrom = kBlue;
    gradient->colorTo = kGreen;
    Prose(Box("Value", row->transform(), {0.05f, 0.64f}, {0.7f, 1}), "68 / 100", 13, kMuted,
          Text::Alignment::MiddleRight);

    RectTransform* dial = At("Dial", row->transform(), {0.85f, 0.5f}, {0, 0}, {46, 46});
    Fill(dial, kInk, sprites::Ring());
    // The arc uses the same sprite and rectangle as the dark ring beneath it, so the filled part
    // covers the ring exactly and the rest shows as the track.
    Image* arc = Fill(Box("Arc", dial->transform(), {0, 0}, {1, 1}), kGold, sprites::Ring());
    arc->type = Image::Type::Filled;
    arc->fillMethod = Image::FillMethod::Radial360;
    arc->fillOrigin = 2;  // from the top, clockwise
    // Three quarters of the circle, 270 degrees, to agree with the fixed "75%" text.
    arc->fillAmount = 0.75f;
    Prose(Box("Percent", dial->transform(), {0, 0}, {1, 1}), "75%", 12);
}

void BuildSlider(Transform& column) {
    Heading(column, "Slider  滑块", {0, 0.74f}, {1, 1});
    RectTransform* row = Box("SliderRow", column, {0, 0.04f}, {1, 0.74f});
    Fill(row, kCard, sprites::RoundedRect());

    RectTransform* track = Box("Track", row->transform(), {0.08f, 0.42f}, {0.72f, 0.58f});
    Fill(track, kInk, sprites::RoundedRect());
    RectTransform* knob = At("Knob", track->transform(), {0.5f, 0.5f}, {0, 0}, {26, 26});
    // The knob has to be a raycast target for the pointer component added next to receive touches.
    Fill(knob, Color::White(), sprites::Circle())->raycastTarget = true;
    auto* pointer = knob->gameObject().AddComponent<game::SimpleSliderPointer>();
    // Starts empty; the slider's callback writes the text.
    Text* value = Prose(Box("Value", row->transform(), {0.76f, 0}, {0.97f, 1}), "", 16, kGold);

    GameObject& host = row->gameObject();
    auto* slider = host.AddComponent<game::SimpleSlider>();
    slider->sliderRectTransform = track;
    slider->pointerRectTransform = knob;
    slider->pointer = pointer;
    slider->initialized = false;
    // The slider's callback may run after the label is gone, so it holds a Ref and tests it before
    // writing.
    Ref<Text> label(value);
    slider->OnValueChanged = [label](float v) {
        if (!label) return;
        char buf[16];
        // Adding 0.5 before the cast rounds to the nearest whole percent instead of down: 0.356
        // gives 36.1 and prints 36%. This holds for values of zero and above. The doubled percent
        // sign prints one, and snprintf cuts the text to the buffer if it is ever too long.
        std::snprintf(buf, sizeof buf, "%d%%", static_cast<int>(v * 100 + 0.5f));
        label->text = buf;
    };
    // Comes last, once the track, knob and callback are in place, so that the starting value can
    // reach both the knob and the label.
    slider->SetNormalizedValue(0.35f);
}

void BuildTexts(Transform& column) {
    Heading(column, "Text  文字", {0, 0.8f}, {1, 1});
    RectTransform* row = Box("TextRow", column, {0, 0.04f}, {1, 0.8f});
    Fill(row, kCard, sprites::RoundedRect());
    Text* warn = Prose(Box("NotEnough", row->transform(), {0.05f, 0.5f}, {0.95f, 0.95f}),
                       "钻石不足!", 26, kGold, Text::Alignment::MiddleLeft);
    auto* outline = warn->gameObject().AddComponent<Outline>();
    outline->effectColor = Color::Bytes(120, 40, 20);
    outline->effectDistance = {1.5f, 1.5f};
    Text* latin = Prose(Box("Latin", row->transform(), {0.05f, 0.08f}, {0.95f, 0.5f}),
                        "Not enough diamonds!", 17, Color::White(), Text::Alignment::MiddleLeft);
    // The direction is left at the component's default here, unlike the progress bar's gradient,
    // which sets it.
    auto* g = latin->gameObject().AddComponent<Gradient>();
    g->colorFrom = Color::Bytes(150, 200, 255);
    g->colorTo = Color::White();
}

void BuildScrollList(Transform& column) {
    Heading(column, "Scroll view  滚动列表", {0, 0.93f}, {1, 1});
    RectTransform* view = Box("Levels", column, {0, 0}, {1, 0.93f});
    Fill(view, kCard, sprites::RoundedRect());
    RectTransform* viewport = Box("Viewport", view->transform(), {0, 0}, {1, 1}, 8);
    // Clips the rows to the viewport; without it, rows scrolled out would be drawn over the
    // heading and below the card.
    viewport->gameObject().AddComponent<RectMask2D>();
    viewport->gameObject().AddComponent<Image>()->color = Color::Clear();  // drags anywhere

    constexpr int kLevels = 12;
    constexpr float kRow = 46;
    // Both anchors lie on the viewport's top edge, so the width follows the viewport and the
    // height comes from sizeDelta alone: 12 rows of 46 make 552. With the pivot at the top, that
    // height extends downward.
    RectTransform* content = Box("Content", viewport->transform(), {0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, kLevels * kRow};
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;

    for (int i = 0; i < kLevels; ++i) {
        // The first five levels are open: 1 to 3 show three stars, 4 and 5 show two, and the rest
        // show a dash in muted colours.
        bool open = i < 5;
        RectTransform* entry =
            Box("Level " + std::to_string(i + 1), content->transform(), {0, 1}, {1, 1});
        entry->pivot = {0.5f, 1};
        // Rows are 40 high on a step of 46, and the 3 units in the position below split the gap
        // evenly. The first row covers 3 to 43 from the top, the second starts at 49, and the last
        // ends at 549, 3 short of the content's 552.
        entry->sizeDelta = {-4, kRow - 6};
        entry->anchoredPosition = {0, -i * kRow - 3};
        Image* bg = Panel(entry, open ? Color::Bytes(44, 54, 80) : Color::Bytes(36, 42, 60));
        entry->gameObject().AddComponent<Button>();
        Prose(Box("Name", entry->transform(), {0.06f, 0}, {0.7f, 1}),
              "轨道 " + std::to_string(i + 1), 17, open ? Color::White() : kMuted,
              Text::Alignment::MiddleLeft);
        std::string stars = open ? (i < 3 ? "★★★" : "★★☆") : "—";
        // This box overlaps the name's between 0.6 and 0.7 of the row; the opposite alignments
        // keep short texts apart, but a long name could run into the stars.
        Prose(Box("Stars", entry->transform(), {0.6f, 0}, {0.95f, 1}), stars, 16,
              open ? kGold : kMuted, Text::Alignment::MiddleRight);
        // Greys the background only; the two texts already got their muted colour above.
        if (!open) bg->material = Graphic::GreyscaleMaterial();
    }
    // Scrolled a little, so the clipped edge shows.
    content->anchoredPosition = {0, kRow * 0.6f};
}

}  // namespace

void BuildWidgetGallery(Transform& canvasRoot) {
    // Top: the buttons across the whole width; below, small widgets on the left and a scroll
    // view on the right.
    BuildButtons(canvasRoot);
    // The left column ends at 0.76, just under the buttons' band at 0.77. The areas inside it are
    // fractions of the column, not of the canvas: three of 0.24 and a last one of 0.28, adding up
    // to 1. Resizing one means shifting its neighbours.
    RectTransform* left = Box("Left", canvasRoot, {0, 0}, {0.56f, 0.76f});
    BuildToggles(Box("Toggles", left->transform(), {0, 0.76f}, {1, 1})->transform());
    BuildProgress(Box("Progress", left->transform(), {0, 0.52f}, {1, 0.76f})->transform());
    BuildSlider(Box("Slider", left->transform(), {0, 0.28f}, {1, 0.52f})->transform());
    BuildTexts(Box("Texts", left->transform(), {0, 0}, {1, 0.28f})->transform());
    BuildScrollList(Box("Right", canvasRoot, {0.6f, 0}, {1, 0.76f})->transform());
}

}  // namespace scenes
