/*
 * Builds a graphic's mesh, describes the mesh's inputs as a byte key, and fades its tint over
 * time. BuildMesh lets OnPopulateMesh fill the mesh and then passes it through the object's mesh
 * effects. GeometryKey relies on the effect list that BuildMesh cached, so it can only succeed
 * after a build with the present set of components. The tint is not stepped each frame but
 * computed from the clock whenever it is read.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiMesh::AddQuad(const Vec2& min, const Vec2& max, const Vec2& uvMin, const Vec2& uvMax,
                     const Color& c) {
    // Indices count from the vertices already present, so quads can share a mesh: with 4 in place,
    // the triangles are 4, 5, 6 and 6, 7, 4.
    auto base = static_cast<uint32_t>(vertices.size());
    AddVertex(min, uvMin, c);
    AddVertex({min.x, max.y}, {uvMin.x, uvMax.y}, c);
    AddVertex(max, uvMax, c);
    AddVertex({max.x, min.y}, {uvMax.x, uvMin.y}, c);
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base + 2, base + 3, base);
}

const MaterialPtr& Graphic::DefaultMaterial() {
    // Created on first use and then shared, so changing this material affects every graphic that
    // falls back to it.
    static const MaterialPtr m = [] {
        auto mat = std::make_shared<Material>("UI/Default");
        mat->name = "Default UI Material";
        return mat;
    }();
    return m;
}

const MaterialPtr& Graphic::GreyscaleMaterial() {
    static const MaterialPtr m = [] {
        auto mat = std::make_shared<Material>("UI/Greyscale");
        mat->name = "Greyscale UI Material";
        return mat;
    }();
    return m;
}

RectTransform* Graphic::rectTransform() const {
    if (!rectTransform_) rectTransform_.Reset(GetComponent<RectTransform>());
    return rectTransform_.Get();
}

const MaterialPtr& Graphic::materialForRendering() const {
    return material ? material : DefaultMaterial();
}

float Graphic::CanvasScale() const {
    // Above zero only while OnPopulateMesh runs under BuildMesh, which makes the mesh use the
    // scale passed in rather than the one stored on the root canvas.
    if (buildCanvasScale_ > 0) return buildCanvasScale_;
    Canvas* c = GetComponentInParent<Canvas>();
    return c ? c->rootCanvas().scaleFactor() : 1.0f;
}

void Graphic::BuildMesh(UiMesh& mesh, float canvasScale) {
    mesh.Clear();
    buildCanvasScale_ = canvasScale;
    OnPopulateMesh(mesh);
    buildCanvasScale_ = 0;
    const GameObject& owner = gameObject();
    if (owner.componentsVersion() != effectsComponentsVersion_) {
        effects_.clear();
        for (const auto& c : owner.components())
            if (auto* effect = dynamic_cast<BaseMeshEffect*>(c.get()))
                effects_.emplace_back(effect);
        effectsComponentsVersion_ = owner.componentsVersion();
    }
    // Effects run in component order, each working on the result of the one before.
    for (const Ref<BaseMeshEffect>& effect : effects_)
        if (effect && effect->enabled() && !effect->IsDestroyRequested()) effect->ModifyMesh(mesh);
}

// On false the key may already hold some bytes, so it must not be used.
bool Graphic::GeometryKey(std::vector<uint8_t>& key, float canvasScale) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    // The effect list is refreshed by BuildMesh; one found for older components cannot answer.
    if (gameObject().componentsVersion() != effectsComponentsVersion_) return false;
    if (!AppendGeometryKey(key)) return false;
    AppendKey(key, VertexColor());
    AppendKey(key, rt->rect());
    AppendKey(key, canvasScale);
    for (const Ref<BaseMeshEffect>& effect : effects_) {
        if (!effect) return false;
        bool on = effect->enabled() && !effect->IsDestroyRequested();
        // The flag goes in even when the effect is off, so switching an effect changes the key.
        AppendKey(key, on);
        if (on && !effect->AppendGeometryKey(key)) return false;
    }
    return true;
}

bool Graphic::AppendGeometryKey(std::vector<uint8_t>&) const {
    // Only a plain Graphic is fully described by the values GeometryKey adds. A subclass that does
    // not override this gets false, as its mesh may depend on more.
    return typeid(*this) == typeid(Graphic);
}

void Graphic::OnPopulateMesh(UiMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect& r = rt->rect();
    mesh.AddQuad(r.min(), r.max(), {0, 0}, {1, 1}, VertexColor());
}

static double Now(bool unscaled) {
    Engine* e = Engine::TryCurrent();
    if (!e) return 0;
    return unscaled ? e->clock().unscaledTime : e->clock().time;
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale) {
    // Read before the fields below change, so a fade started halfway through another continues
    // from the color shown now.
    tintFrom_ = tint();
    tintTo_ = target;
    tintUnscaled_ = ignoreTimeScale;
    tintStart_ = Now(ignoreTimeScale);
    tintDuration_ = std::max(0.0f, duration);
}

Color Graphic::tint() const {
    if (tintDuration_ <= 0) return tintTo_;
    // A fade of 2 seconds started at 10 gives t = 0.25 at 10.5. The clamp below holds the start
    // color if the clock reads earlier than the start.
    float t = static_cast<float>((Now(tintUnscaled_) - tintStart_) / tintDuration_);
    return t >= 1 ? tintTo_ : Color::Lerp(tintFrom_, tintTo_, std::max(t, 0.0f));
}

}  // namespace engine
