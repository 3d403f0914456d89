#pragma once
// Drawable interface elements. A Graphic builds its triangles in its own rectangle's space;
// mesh effects on the same object may then change them before the interface system moves
// them to the screen and batches them. Image, Text and CanvasGroup live in their own headers
// and are included here for the code that expects them beside Graphic.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class Sprite;
class RectTransform;
class Canvas;
class BaseMeshEffect;

// Appends the bytes of a plain value to a geometry key.
template <class T>
void AppendKey(std::vector<uint8_t>& key, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    key.insert(key.end(), bytes, bytes + sizeof(T));
}

// Triangles of one graphic, in the graphic's local space.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Corners in order lower-left, upper-left, upper-right, lower-right.
    void AddQuad(const Vec2& min, const Vec2& max, const Vec2& uvMin, const Vec2& uvMax,
                 const Color& color);
    void AddVertex(const Vec2& position, const Vec2& uv, const Color& color) {
        vertices.push_back({position, uv, color});
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
};

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    std::shared_ptr<Material> material;  // null: the default interface material
    // A veil over the whole screen: while it shows, what lies under it (the 3D views and the
    // interface drawn before it) may be kept as a picture from the frame the veil last changed
    // instead of being drawn again every frame. Only for layers that hide what is under them
    // enough that its motion does not matter.
    bool coversScreen = false;

    // Shared materials of the interface shaders.
    static const MaterialPtr& DefaultMaterial();    // "UI/Default"
    static const MaterialPtr& GreyscaleMaterial();  // "UI/Greyscale"

    RectTransform* rectTransform() const;
    // The material drawn with: `material`, or the default one.
    const MaterialPtr& materialForRendering() const;
    virtual TexturePtr mainTexture() const { return nullptr; }

    // The geometry in local space with every enabled mesh effect applied, in component order.
    // `canvasScale` > 0 is the scale of the root canvas the caller laid the graphic out on,
    // which spares texts a walk up the hierarchy to find it.
    void BuildMesh(UiMesh& mesh, float canvasScale = 0);

    // Geometry and materials are rebuilt every frame; these mark a change for code written
    // against toolkits that cache them, and bump `dirtyCount` so tests can see the request.
    void SetVerticesDirty() { ++dirtyCount; }
    void SetMaterialDirty() { ++dirtyCount; }
    void SetAllDirty() { ++dirtyCount; }
    int dirtyCount = 0;

    // Colour transitions (button states) tint the graphic without touching `color`.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale);
    Color tint() const;

    // Pixel test for ray casts beyond the rectangle test (none by default).
    virtual bool IsRaycastLocationValid(const Vec2& /*local*/) const { return true; }

    // Everything the local geometry depends on (fields, colour and tint, rectangle, canvas
    // scale, enabled mesh effects), appended to `key`. False when the graphic cannot tell, as
    // for a derived graphic that builds its own triangles: it is then rebuilt every frame.
    bool GeometryKey(std::vector<uint8_t>& key, float canvasScale) const;

  protected:
    // Default geometry: one quad over the rectangle in `color`.
    virtual void OnPopulateMesh(UiMesh& mesh);
    // This graphic's own part of GeometryKey. Implement together with OnPopulateMesh; the
    // default answers only for a plain Graphic.
    virtual bool AppendGeometryKey(std::vector<uint8_t>& key) const;
    Color VertexColor() const { return color * tint(); }
    // The scale of the root canvas the graphic draws on.
    float CanvasScale() const;

  private:
    // Lookups cached across frames; the effect list is refreshed when the object's components
    // change.
    mutable Ref<RectTransform> rectTransform_;
    std::vector<Ref<BaseMeshEffect>> effects_;
    float buildCanvasScale_ = 0;                        // given to the BuildMesh under way
    uint64_t effectsComponentsVersion_ = ~uint64_t{0};  // of the list effects_ was found in

    Color tintFrom_ = Color::White();
    Color tintTo_ = Color::White();
    double tintStart_ = 0;
    float tintDuration_ = 0;
    bool tintUnscaled_ = true;
};

// A component that changes a graphic's geometry (recolouring, outlines, gradients). It acts on
// the graphic of its own object whenever that graphic is built.
class BaseMeshEffect : public Component {
  public:
    virtual void ModifyMesh(UiMesh& mesh) = 0;
    // What ModifyMesh depends on besides the mesh; false (the default) when unknown, which
    // has the graphic rebuilt every frame.
    virtual bool AppendGeometryKey(std::vector<uint8_t>& /*key*/) const { return false; }

  protected:
    Graphic* graphic() const { return GetComponent<Graphic>(); }
};

}  // namespace engine

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
