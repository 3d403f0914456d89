#pragma once
// Lays out every canvas, answers ray casts and builds the frame's interface draw list.
//
// Layout runs at the start of each frame (before pointer events) and again after LateUpdate,
// when the draw list is built: triangles in screen pixels, batched by texture, material and
// clipping wherever the drawing order allows (see UiBatcher). The renderer receives it
// through its UiDrawSink, or reads drawList() itself; without a renderer that wants it
// (headless runs) the list is built only when someone reads it.
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBatcher.h"

namespace engine {

class Canvas;
class RectMask2D;
class RectTransform;

// One graphic as the last layout saw it.
struct UiElement {
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    float alpha = 1;  // canvas groups' product
    bool blocksRaycasts = true;
    bool clip = false;
    Rect clipRect;         // screen pixels
    float clipRadius = 0;  // the clip's rounded corners, screen pixels
};

class UiSystem : public EngineSystem {
  public:
    int Order() const override { return 500; }
    void BeginFrame() override { Layout(); }
    void AfterLateUpdate() override;
    void Render() override;

    // Screen size used for layout; 0 means the engine's Screen size.
    Vec2 screenSizeOverride{0};
    Vec2 screenSize() const;

    void Layout();
    // Layout, then the draw list from every canvas in order.
    void Build();
    // Built on first use after a layout when no renderer takes the list each frame.
    const UiDrawList& drawList() const;
    // Graphics in drawing order, from the last layout.
    const std::vector<UiElement>& elements() const {
        EnsureLayout();
        return elements_;
    }

    // Graphics that take the pointer at a screen point, top-most first.
    std::vector<Graphic*> RaycastAll(const Vec2& screen) const;
    Graphic* Raycast(const Vec2& screen) const;

    void SetSink(UiDrawSink* sink) { sink_ = sink; }

    // The canvas groups' combined state of an object as the last layout found it; false when
    // that layout did not reach the object.
    bool LaidOutGroupState(const GameObject& object, CanvasGroup::State& out) const;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    // Number of graphics drawn into the last list (culled ones not counted).
    int drawnGraphics() const {
        drawList();
        return drawn_;
    }

  private:
    // Without a renderer, the layout after LateUpdate waits until something reads it (the
    // next frame lays out anyway before pointer events).
    void EnsureLayout() const {
        if (layoutStale_) const_cast<UiSystem*>(this)->Layout();
    }
    void LayoutNode(Transform& node, const Rect& parentRect, const Mat4& parentToScreen,
                    Canvas& canvas, CanvasGroup::State groups, bool clip, const Rect& clipRect,
                    float clipRadius = 0);
    void Append(const UiElement& e);
    void BuildList();
    static bool Hits(const UiElement& e, const Vec2& screen);

    // What layout needs of one object's components, found once and kept while the object's
    // component list stays the same (component lookups are the cost of a layout pass).
    struct Node {
        Ref<GameObject> owner;
        uint64_t componentsVersion = 0;
        RectTransform* rect = nullptr;
        RectMask2D* mask = nullptr;
        std::vector<CanvasGroup*> groups;
        std::vector<Graphic*> graphics;
        CanvasGroup::State groupState;
        unsigned pass = 0;  // the layout pass that last reached it
    };
    Node& NodeOf(GameObject& object);
    unsigned pass_ = 0;
    std::unordered_map<const GameObject*, Node> nodes_;
    size_t nodesVisited_ = 0;

    // Each graphic's triangles in screen pixels as last built, and the key they were built
    // for: a graphic whose key is unchanged is not built again, and a frame in which nothing
    // changed keeps the whole list (and its version) as it was.
    struct Geometry {
        Ref<Graphic> owner;
        std::vector<uint8_t> key;
        bool cacheable = false;
        bool visible = false;
        std::vector<UiVertex> vertices;
        std::vector<uint32_t> indices;
        Vec2 lo{0}, hi{0};
    };
    struct Prepared {
        Geometry* geometry;
        Graphic* graphic;
        bool clip;
        Vec4 clipRect;
        float clipRadius;
        bool reused;
    };
    // The topmost visible full-screen veil of `prepared_` (-1: none), and the key of the
    // picture under it, which changes only when the veil itself or the screen does.
    int FindCover(int width, int height);
    const Graphic* cover_ = nullptr;
    uint64_t coverKey_ = 0;
    Geometry* Prepare(const UiElement& e, bool& reused);
    std::unordered_map<const Graphic*, Geometry> geometry_;
    std::vector<Prepared> prepared_;
    std::vector<const Graphic*> lastOrder_;
    std::vector<uint8_t> key_;

    std::vector<Ref<Canvas>> canvases_;
    std::vector<UiElement> elements_;
    UiDrawList list_;
    UiMesh scratch_;
    UiBatcher batcher_;
    UiDrawSink* sink_ = nullptr;
    int drawn_ = 0;
    bool listStale_ = false;    // laid out since the list was last built
    bool layoutStale_ = false;  // the layout after LateUpdate is owed
    long long serial_ = 0;
};

// Clips the graphics of its object and its children to its rectangle (axis-aligned on screen),
// with its corners rounded by `cornerRadius` canvas units so a clip can follow a rounded
// button's shape.
class RectMask2D : public Component {
  public:
    float cornerRadius = 0;
};

}  // namespace engine
