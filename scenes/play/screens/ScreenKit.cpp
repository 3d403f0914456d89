#include "scenes/play/screens/ScreenKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ButtonScaleAnimation.h"
#include "game/ui/SimpleSlider.h"
#include "game/ui/SimpleSliderPointer.h"
#include "game/ui/UIInputBlocker.h"

namespace scenes::screens {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

GameObject* UiObject(const std::string& name, engine::Transform& parent) {
    GameObject* o = GameObject::Create(name, &parent);
    o->AddComponent<RectTransform>();
    return o;
}

RectTransform* Box(const std::string& name, engine::Transform& parent, Vec2 min, Vec2 max,
                   float pad) {
    auto* r = UiObject(name, parent)->GetComponent<RectTransform>();
    r->SetAnchors(min, max);
    r->sizeDelta = Vec2(-2 * pad);
    r->anchoredPosition = Vec2(0);
    return r;
}

RectTransform* At(const std::string& name, engine::Transform& parent, Vec2 anchor, Vec2 position,
                  Vec2 size) {
    auto* r = UiObject(name, parent)->GetComponent<RectTransform>();
    r->AnchorAt(anchor);
    r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

RectTransform* Stretch(const std::string& name, engine::Transform& parent) {
    return Box(name, parent, {0, 0}, {1, 1});
}

engine::Image* Fill(RectTransform* r, const Color& color, const engine::SpritePtr& sprite) {
    auto* img = r->gameObject().AddComponent<engine::Image>();
    img->color = color;
    img->sprite = sprite;
    if (sprite && sprite->border != engine::Vec4(0)) img->type = engine::Image::Type::Sliced;
    img->raycastTarget = false;
    return img;
}

engine::Image* Plate(RectTransform* r, const Color& color, const Color& edge) {
    engine::Image* plate = Fill(r, color, engine::ProceduralSprites::RoundedRect());
    RectTransform* frame = Stretch("Frame", r->transform());
    Fill(frame, Color(edge.r, edge.g, edge.b, 0.55f), engine::ProceduralSprites::RoundedFrame());
    return plate;
}

engine::Text* Write(RectTransform* r, const std::string& text, int size, const Color& color,
                    engine::Text::Alignment align, bool bold) {
    auto* t = r->gameObject().AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->bold = bold;
    t->raycastTarget = false;
    t->horizontalOverflow = engine::Text::Overflow::Overflow;
    return t;
}

engine::Text* Label(const std::string& name, engine::Transform& parent, const std::string& text,
                    int size, const Color& color) {
    engine::Text* t = Write(Stretch(name, parent), text, size, color);
    t->gameObject().AddComponent<engine::Shadow>()->effectColor = Color(0, 0, 0, 0.45f);
    return t;
}

engine::Image* Backdrop(engine::Transform& parent, const Color& color, const std::string& name) {
    engine::Image* img = Fill(Stretch(name, parent), color);
    img->raycastTarget = true;  // swallows taps on the game behind
    return img;
}

GameObject* Blocker(engine::Transform& parent) {
    engine::Image* img = Fill(Stretch("Blocker", parent), Color::Clear());
    img->raycastTarget = true;
    GameObject& o = img->gameObject();
    o.AddComponent<game::UIInputBlocker>();
    o.SetActive(false);
    return &o;
}

engine::Button* MakeButton(const std::string& name, engine::Transform& parent, Vec2 anchor,
                           Vec2 position, Vec2 size, const Color& color, const std::string& label,
                           int fontSize, std::function<void()> onClick) {
    RectTransform* r = At(name, parent, anchor, position, size);
    // The button's own graphic only takes the taps; under the face a darker lip gives the
    // button its weight.
    engine::Image* hit = Fill(r, Color::Clear());
    hit->raycastTarget = true;
    RectTransform* lip = Box("Lip", r->transform(), {0, 0}, {1, 1});
    lip->anchoredPosition = {0, -8};
    Fill(lip, Color(color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, 1),
         engine::ProceduralSprites::RoundedRect());
    engine::Image* face =
        Fill(Stretch("Face", r->transform()), color, engine::ProceduralSprites::RoundedRect());
    RectTransform* shine = Box("Shine", r->transform(), {0.03f, 0.5f}, {0.97f, 0.93f});
    Fill(shine, Color(1, 1, 1, 0.12f), engine::ProceduralSprites::RoundedRect());
    auto* button = r->gameObject().AddComponent<engine::Button>();
    button->targetGraphic = face;
    auto* press = r->gameObject().AddComponent<game::ButtonScaleAnimation>();
    press->targetScale = {0.92f, 0.92f};
    if (onClick) button->onClick.AddListener(std::move(onClick));
    engine::Text* text = Label("Label", r->transform(), label, fontSize);
    text->gameObject().GetComponent<engine::Shadow>()->effectDistance = {2, -3};
    return button;
}

SliderParts SliderTrack(engine::Transform& parent, engine::Vec2 position, float width) {
    const engine::Vec2 centre{0.5f, 0.5f};
    RectTransform* track = At("Track", parent, centre, position, {width, 40});
    Fill(track, kInk, engine::ProceduralSprites::RoundedRect());
    engine::Image* bar = Fill(Box("Bar", track->transform(), {0, 0}, {1, 1}, 9), kGreen);
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    RectTransform* knob = At("Knob", track->transform(), centre, {0, 0}, {64, 64});
    engine::Image* face = Fill(knob, engine::Color::White(), engine::ProceduralSprites::Circle());
    face->raycastTarget = true;
    Fill(At("Dot", knob->transform(), centre, {0, 0}, {24, 24}), kGreen,
         engine::ProceduralSprites::Circle());
    auto* pointer = knob->gameObject().AddComponent<game::SimpleSliderPointer>();
    auto* slider = track->gameObject().AddComponent<game::SimpleSlider>();
    slider->sliderRectTransform = track;
    slider->pointerRectTransform = knob;
    slider->pointer = pointer;
    return {slider, bar};
}

void AdBadge(engine::Transform& button) {
    RectTransform* tag = At("AdBadge", button, {1, 1}, {-10, -6}, {72, 44});
    Fill(tag, kGold, engine::ProceduralSprites::RoundedRect());
    Write(Stretch("Text", tag->transform()), "AD", 26, kInk);
}

namespace {

float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Coverage of a shape by 4 x 4 samples per pixel; `inside` takes points in -1..1.
template <class Inside>
engine::SpritePtr Rasterise(const std::string& name, int n, Inside inside) {
    auto tex = std::make_shared<engine::Texture>(n, n);
    tex->name = name;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            Color sum(0, 0, 0, 0);
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float px = (x + (sx + 0.5f) / 4) / n * 2 - 1;
                    float py = (y + (sy + 0.5f) / 4) / n * 2 - 1;
                    Color c = inside(px, py);
                    sum.r += c.r * c.a, sum.g += c.g * c.a, sum.b += c.b * c.a, sum.a += c.a;
                }
            Color out = sum.a > 0 ? Color(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 16)
                                  : Color(1, 1, 1, 0);
            tex->SetPixel(x, y, out);
        }
    tex->Apply();
    return engine::Sprite::Create(tex);
}

bool InStar(float x, float y, float outer, float inner) {
    // A five-pointed star, one point up: inside when the point is within the polygon.
    constexpr int kPoints = 10;
    float vx[kPoints], vy[kPoints];
    for (int i = 0; i < kPoints; ++i) {
        float a = engine::math::Pi / 2 + i * engine::math::Pi / 5;
        float r = i % 2 ? inner : outer;
        vx[i] = std::cos(a) * r;
        vy[i] = std::sin(a) * r - 0.06f;
    }
    bool in = false;
    for (int i = 0, j = kPoints - 1; i < kPoints; j = i++)
        if ((vy[i] > y) != (vy[j] > y) &&
            x < (vx[j] - vx[i]) * (y - vy[i]) / (vy[j] - vy[i]) + vx[i])
            in = !in;
    return in;
}

}  // namespace

const engine::SpritePtr& StarSprite() {
    // White, so the grey and gold stars are tints of one picture; a soft darker rim.
    static engine::SpritePtr s = Rasterise("Star", 128, [](float x, float y) {
        if (!InStar(x, y, 0.98f, 0.42f)) return Color(1, 1, 1, 0);
        if (!InStar(x, y, 0.84f, 0.36f)) return Color(0.78f, 0.78f, 0.78f, 1);
        float light = 0.9f + 0.1f * y;
        return Color(light, light, light, 1);
    });
    return s;
}

const engine::SpritePtr& CoinSprite() {
    static engine::SpritePtr s = Rasterise("Coin", 96, [](float x, float y) {
        float r = std::sqrt(x * x + y * y);
        if (r > 0.97f) return Color(1, 1, 1, 0);
        if (r > 0.8f) return Color::Bytes(214, 148, 20);
        float inner = r > 0.62f && r < 0.68f ? 0.8f : 1.0f;
        float light = (0.85f + 0.15f * y) * inner;
        return Color(1.0f * light, 0.82f * light, 0.25f * light, 1);
    });
    return s;
}

const engine::SpritePtr& GemSprite() {
    static engine::SpritePtr s = Rasterise("Gem", 96, [](float x, float y) {
        // A cut gem: a flat crown above, a point below.
        float ax = std::abs(x);
        bool crown = y > 0.25f && y < 0.7f && ax < 0.95f - (y - 0.25f) * 0.8f;
        bool pavilion = y <= 0.25f && y > -0.9f && ax < (y + 0.9f) * 0.826f;
        if (!crown && !pavilion) return Color(1, 1, 1, 0);
        float facet = crown ? (ax < 0.3f ? 1.0f : 0.82f) : (x < 0 ? 0.7f : 0.9f);
        return Color(0.35f * facet, 0.85f * facet, 1.0f * facet, 1);
    });
    return s;
}

const engine::SpritePtr& GlowSprite() {
    static engine::SpritePtr s = Rasterise("Glow", 64, [](float x, float y) {
        float r = std::sqrt(x * x + y * y);
        float a = 1 - Smooth(0.0f, 1.0f, r);
        return Color(1, 1, 1, a * a);
    });
    return s;
}

void PopIn::OnEnable() {
    auto& t = transform();
    engine::Tweens::Kill(&t);
    t.SetLocalScale(engine::Vec3(fromScale, fromScale, 1));
    engine::DOScale(t, 1.0f, duration).SetEase(engine::Ease::OutBack).SetUpdate(realTime);
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        engine::Tweens::Kill(group);
        group->alpha = 0;
        engine::DOFade(*group, 1, duration * 0.8f).SetUpdate(realTime);
    }
}

bool OrientationLayout::IsPortrait() {
    return engine::Screen::height > engine::Screen::width;
}

void OrientationLayout::Apply() {
    bool portrait = IsPortrait();
    if (auto* canvas = GetComponentInParent<engine::Canvas>()) {
        Vec2 size = canvas->rootCanvas().size();
        if (size.x > 0 && size.y > 0) portrait = size.y > size.x;
    }
    if (applied_ == int(portrait)) return;
    applied_ = int(portrait);
    auto* r = GetComponent<RectTransform>();
    if (!r) return;
    const Place& p = portrait ? this->portrait : landscape;
    r->AnchorAt(p.anchor);
    r->anchoredPosition = p.position;
}

namespace {

std::vector<KeyShortcut*>& Live() {
    static std::vector<KeyShortcut*> live;
    return live;
}

long long NextSerial() {
    static long long serial = 0;
    return ++serial;
}

// The frame of the last press; forgotten when no shortcut is left, so the next engine (a new
// test, say) whose frames count from zero again is not mistaken for the old one.
long long lastPressFrame = -1;

}  // namespace

void KeyShortcut::OnEnable() {
    enabledAt_ = NextSerial();
    Live().push_back(this);
}

void KeyShortcut::OnDisable() {
    std::erase(Live(), this);
    if (Live().empty()) lastPressFrame = -1;
}

void PressOnAppPause::OnApplicationPause(bool paused) {
    if (!paused) return;
    auto* keys = GetComponent<KeyShortcut>();
    auto* button = GetComponent<engine::Button>();
    if (button && (!keys || keys->Ready())) button->Press();
}

bool KeyShortcut::Ready() const {
    auto* button = GetComponent<engine::Button>();
    if (!button || !button->IsInteractable()) return false;
    for (const auto& cover : blockedBy)
        if (cover && cover->activeInHierarchy()) return false;
    engine::CanvasGroup::State s = engine::CanvasGroup::Combined(gameObject());
    return s.blocksRaycasts && s.alpha > 0.05f;
}

void KeyShortcut::Update() {
    auto pressed = [](const KeyShortcut& k) {
        for (engine::KeyCode key : k.keys)
            if (engine::Input::GetKeyDown(key)) return true;
        for (engine::GamepadButton pad : k.pads)
            if (engine::Input::GetGamepadButtonDown(pad)) return true;
        return false;
    };
    if (!pressed(*this) || !Ready()) return;
    // Only the newest ready shortcut answers a key it shares with others.
    for (KeyShortcut* other : Live())
        if (other != this && other->enabledAt_ > enabledAt_ && other->Ready() && pressed(*other))
            return;
    // Pressed at most once per frame, whatever else the key opens.
    long long frame = engine::Time::frameCount();
    if (frame == lastPressFrame) return;
    lastPressFrame = frame;
    GetComponent<engine::Button>()->Press();
    // The screen the press uncovers must not answer the same press.
    for (engine::KeyCode key : keys) engine::Input::UseKeyDown(key);
    for (engine::GamepadButton pad : pads) engine::Input::UseGamepadButtonDown(pad);
}

}  // namespace scenes::screens
