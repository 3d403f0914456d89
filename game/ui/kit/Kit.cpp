/*
 * Builds interface objects in layers. UiObject makes the bare object, Box and At place its
 * rectangle, and Fill and Write put a graphic or text on it; the plates, cards, captions, veils
 * and blockers are combinations of these. Fill and Write turn raycastTarget off, so decoration
 * lets taps through and a function that must catch them turns it back on afterwards.
 */
#include "game/ui/kit/Kit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIInputBlocker.h"

namespace game::kit {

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
    // With stretched anchors sizeDelta is relative to the anchored area, so a pad of 9 gives -18
    // and leaves 9 units free at each edge.
    r->sizeDelta = Vec2(-2 * pad);
    r->anchoredPosition = Vec2(0);
    return r;
}

RectTransform* At(const std::string& name, engine::Transform& parent, Vec2 anchor, Vec2 position,
                  Vec2 size, Vec2 pivot) {
    auto* r = UiObject(name, parent)->GetComponent<RectTransform>();
    r->AnchorAt(anchor);
    // The position places the pivot, not the centre: with a pivot of {0.5, 1} the box hangs below
    // the point.
    r->pivot = pivot;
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
    // Slicing needs borders to know which parts keep their size, so a sprite without them, or no
    // sprite at all, keeps the image's default type.
    if (sprite && sprite->border != engine::Vec4(0)) img->type = engine::Image::Type::Sliced;
    img->raycastTarget = false;
    return img;
}

engine::Image* Plate(RectTransform* r, const Color& color) {
    return Fill(r, color, engine::ProceduralSprites::RoundedRect());
}

engine::Image* Panel(RectTransform* r, const Color& color) {
    engine::Image* plate = Plate(r, color);
    plate->raycastTarget = true;
    return plate;
}

engine::Image* Card(RectTransform* r, const Color& color, const Color& edge) {
    engine::Image* plate = Plate(r, color);
    // The frame is a child object because the plate's Image already sits on this one, and as a
    // child it is drawn over the plate.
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

engine::Text* Prose(RectTransform* r, const std::string& text, int size, const Color& color,
                    engine::Text::Alignment align) {
    // Write sets the text to overflow, so the wrap has to be set after it.
    engine::Text* t = Write(r, text, size, color, align, false);
    t->horizontalOverflow = engine::Text::Overflow::Wrap;
    return t;
}

engine::Text* Label(const std::string& name, engine::Transform& parent, const std::string& text,
                    int size, const Color& color) {
    engine::Text* t = Write(Stretch(name, parent), text, size, color);
    t->gameObject().AddComponent<engine::Shadow>()->effectColor = Color(0, 0, 0, 0.45f);
    return t;
}

engine::Text* Caption(engine::Transform& parent, const std::string& text, int size, Vec2 at,
                      Vec2 box, const Color& color, engine::Text::Alignment align, bool bold) {
    RectTransform* r = At("Caption", parent, at, {0, 0}, box);
    engine::Text* t = Write(r, text, size, color, align, bold);
    r->gameObject().AddComponent<engine::Shadow>()->effectColor = Color(0, 0, 0, 0.5f);
    return t;
}

engine::Image* Backdrop(engine::Transform& parent, const Color& color, const std::string& name) {
    RectTransform* r = Stretch(name, parent);
    // Well past its parent's edges: a screen kept clear of the banner ad is drawn smaller above
    // it, and its backdrop still dims the whole window, beside the banner too.
    r->sizeDelta = Vec2(400);
    engine::Image* img = Fill(r, color);
    img->raycastTarget = true;  // swallows taps on the game behind
    // Judged on the colour's alpha alone: 0.78 counts as covering, 0.5 does not.
    img->coversScreen = color.a >= 0.7f;
    return img;
}

RectTransform* Veil(engine::Transform& parent, float alpha) {
    RectTransform* r = Stretch("Veil", parent);
    // The extra 400 is shared by both sides, so the veil reaches 200 units past each edge.
    r->sizeDelta = Vec2(400);
    engine::Image* img = Fill(r, Color(0.03f, 0.04f, 0.08f, alpha));
    img->raycastTarget = true;
    img->coversScreen = alpha >= 0.7f;
    return r;
}

GameObject* Blocker(engine::Transform& parent) {
    // The image is clear rather than left out, because a graphic must be there to receive the taps
    // it blocks.
    engine::Image* img = Fill(Stretch("Blocker", parent), Color::Clear());
    img->raycastTarget = true;
    GameObject& o = img->gameObject();
    o.AddComponent<game::UIInputBlocker>();
    o.SetActive(false);
    return &o;
}

engine::CanvasGroup* Group(GameObject& o) {
    auto* g = o.GetComponent<engine::CanvasGroup>();
    // Reusing a group that is already there lets callers ask repeatedly without stacking a second
    // one on the object.
    return g ? g : o.AddComponent<engine::CanvasGroup>();
}

}  // namespace game::kit
