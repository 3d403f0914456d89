#pragma once
// Checks a shown screen the way a player sees it: every button, text and icon under a root lies
// inside the window and off the banner strip, and none of them sits on another (a text on its
// own button is fine). Positions are the laid-out screen rectangles; a text is measured by the
// glyphs it draws, so a label running past its box counts where it is drawn.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/kit/Art.h"

namespace scenes::testing {

struct LaidOut {
    enum class Kind { Button, Text, Icon } kind;
    const engine::GameObject* object;
    engine::Rect bounds;  // window pixels, clipped by the masks above
    std::string Name() const {
        std::string path = object->name;
        for (auto* t = object->transform().parent(); t && path.size() < 80; t = t->parent())
            path = t->gameObject().name + "/" + path;
        return path;
    }
};

inline std::optional<engine::Rect> Intersect(const engine::Rect& a, const engine::Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return engine::Rect{x0, y0, x1 - x0, y1 - y0};
}

inline bool Shown(const engine::GameObject& o) {
    return o.activeInHierarchy() && engine::CanvasGroup::Combined(o).alpha > 0.05f;
}

// The element's rectangle clipped by every mask above it; none when it is clipped away.
inline std::optional<engine::Rect> Clipped(const engine::GameObject& o, engine::Rect r) {
    for (auto* t = o.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<engine::RectMask2D>()) {
            auto* mask = t->gameObject().GetComponent<engine::RectTransform>();
            auto in = Intersect(r, mask->ScreenBounds());
            if (!in) return std::nullopt;
            r = *in;
        }
    return r;
}

// What a text draws: the box of its glyph quads in window pixels.
inline std::optional<engine::Rect> DrawnBounds(engine::Text& text) {
    engine::UiMesh mesh;
    text.BuildMesh(mesh);
    if (mesh.vertices.empty()) return std::nullopt;
    const engine::Mat4& m = text.rectTransform()->localToScreen();
    engine::Vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.vertices) {
        engine::Vec4 p = m * engine::Vec4(v.position, 0, 1);
        lo = glm::min(lo, engine::Vec2(p));
        hi = glm::max(hi, engine::Vec2(p));
    }
    return engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

inline std::vector<LaidOut> Collect(const engine::GameObject& root) {
    std::vector<LaidOut> out;
    auto add = [&](LaidOut::Kind kind, const engine::GameObject& o, const engine::Rect& r) {
        if (auto clipped = Clipped(o, r)) out.push_back({kind, &o, *clipped});
    };
    for (auto* b : root.GetComponentsInChildren<engine::Button>())
        if (b->enabled() && Shown(b->gameObject()))
            add(LaidOut::Kind::Button, b->gameObject(),
                b->GetComponent<engine::RectTransform>()->ScreenBounds());
    for (auto* t : root.GetComponentsInChildren<engine::Text>()) {
        if (!t->enabled() || !Shown(t->gameObject()) || t->color.a < 0.05f) continue;
        if (t->text.find_first_not_of(" \n") == std::string::npos) continue;
        if (auto r = DrawnBounds(*t)) add(LaidOut::Kind::Text, t->gameObject(), *r);
    }
    // Icons: pictures drawn whole beside a text (coins, gems, badges), not plates behind it.
    for (auto* i : root.GetComponentsInChildren<engine::Image>()) {
        if (!i->enabled() || !Shown(i->gameObject()) || !i->sprite || i->color.a < 0.05f) continue;
        if (i->type != engine::Image::Type::Simple) continue;
        // Rounded plates are the faces and backs things are written on, not pictures; so are a
        // button's own face, lip and shine whatever their shape.
        if (i->sprite == engine::ProceduralSprites::RoundedRect() ||
            i->sprite == engine::ProceduralSprites::RoundedFrame() ||
            i->sprite == game::kit::GlowSprite())
            continue;
        const std::string& part = i->gameObject().name;
        if (part == "Face" || part == "Lip" || part == "Shine" || part == "Focus") continue;
        engine::Rect r = i->rectTransform()->ScreenBounds();
        add(LaidOut::Kind::Icon, i->gameObject(), r);
    }
    return out;
}

inline bool Contains(const engine::GameObject& outer, const engine::GameObject& inner) {
    for (const engine::Transform* t = &inner.transform(); t; t = t->parent())
        if (t == &outer.transform()) return true;
    return false;
}

// Every fault found, one line each; empty when the screen is laid out well.
inline std::vector<std::string> LayoutFaults(const std::vector<const engine::GameObject*>& roots,
                                             engine::Vec2 window,
                                             const std::optional<engine::Rect>& banner) {
    constexpr float kSlack = 1.5f;  // pixels of rounding and shadow allowed at an edge
    std::vector<std::string> faults;
    std::vector<LaidOut> all;
    for (const engine::GameObject* root : roots) {
        std::vector<LaidOut> some = Collect(*root);
        all.insert(all.end(), some.begin(), some.end());
    }
    auto shrink = [](engine::Rect r) {
        return engine::Rect{r.x + kSlack, r.y + kSlack, r.width - 2 * kSlack,
                            r.height - 2 * kSlack};
    };
    for (const LaidOut& e : all) {
        const engine::Rect& r = e.bounds;
        if (r.x < -kSlack || r.y < -kSlack || r.x + r.width > window.x + kSlack ||
            r.y + r.height > window.y + kSlack)
            faults.push_back(e.Name() + " leaves the window");
        if (banner && e.kind != LaidOut::Kind::Icon && Intersect(shrink(r), *banner))
            faults.push_back(e.Name() + " is under the banner");
    }
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const LaidOut& a = all[i];
            const LaidOut& b = all[j];
            if (a.kind == LaidOut::Kind::Icon && b.kind == LaidOut::Kind::Icon) continue;
            if (Contains(*a.object, *b.object) || Contains(*b.object, *a.object)) continue;
            if (a.kind == LaidOut::Kind::Icon || b.kind == LaidOut::Kind::Icon) {
                // Icons only matter against the texts they could hide; one that holds the whole
                // text is the plate it is written on.
                const LaidOut& text = a.kind == LaidOut::Kind::Text ? a : b;
                const LaidOut& icon = a.kind == LaidOut::Kind::Icon ? a : b;
                if (text.kind != LaidOut::Kind::Text) continue;
                if (Intersect(icon.bounds, text.bounds) &&
                    Intersect(icon.bounds, text.bounds)->width >= text.bounds.width - 1 &&
                    Intersect(icon.bounds, text.bounds)->height >= text.bounds.height - 1)
                    continue;
            }
            if (Intersect(shrink(a.bounds), shrink(b.bounds)))
                faults.push_back(a.Name() + " overlaps " + b.Name());
        }
    return faults;
}

}  // namespace scenes::testing
