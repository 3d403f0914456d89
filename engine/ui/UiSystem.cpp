/*
 * Turns the active root canvases into a flat list of graphics in drawing order, then into batched
 * triangles in screen pixels. Layout walks the object trees and fills elements_; BuildList turns
 * those elements into geometry for the batcher, and ray casts read the same elements backwards.
 * Layout has to come first, so readers call EnsureLayout before touching elements_. Two tables
 * save work between frames, nodes_ for component lookups and geometry_ for triangles. Both are
 * keyed by address and hold a Ref to the owner, so an entry left by a destroyed object is not
 * mistaken for a new object at that address.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    // Raising hi to at least lo keeps the size from going negative when the rectangles are apart:
    // x spans 0..10 and 20..30 give lo 20, hi 20 and width 0, which Prepare then skips as an empty
    // clip.
    Vec2 lo = glm::max(a.min(), b.min());
    Vec2 hi = glm::max(glm::min(a.max(), b.max()), lo);
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

bool Overlaps(const Rect& a, const Vec2& lo, const Vec2& hi) {
    // Strict comparisons: bounds that merely touch an edge do not overlap, whereas InRect below
    // counts a point on an edge as inside.
    return lo.x < a.x + a.width && hi.x > a.x && lo.y < a.y + a.height && hi.y > a.y;
}

bool InRect(const Rect& r, const Vec2& p) {
    return p.x >= r.x && p.y >= r.y && p.x <= r.x + r.width && p.y <= r.y + r.height;
}

}  // namespace

Vec2 UiSystem::screenSize() const {
    if (screenSizeOverride.x > 0 && screenSizeOverride.y > 0) return screenSizeOverride;
    return Vec2(Screen::width, Screen::height);
}

void UiSystem::Register(Canvas& canvas) {
    // Removing the canvas first prevents a double entry, and the fresh serial moves a canvas
    // registered again above others of equal sortingOrder.
    Unregister(canvas);
    canvas.enableSerial_ = ++serial_;
    canvases_.emplace_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

bool UiSystem::LaidOutGroupState(const GameObject& object, CanvasGroup::State& out) const {
    EnsureLayout();
    auto it = nodes_.find(&object);
    // An entry may remain from an earlier pass or from a dead object at this address, so both the
    // pass and the owner must match before its state counts.
    if (it == nodes_.end() || it->second.pass != pass_ || it->second.owner.Get() != &object)
        return false;
    out = it->second.groupState;
    return true;
}

UiSystem::Node& UiSystem::NodeOf(GameObject& object) {
    ++nodesVisited_;
    Node& n = nodes_[&object];
    n.pass = pass_;
    // The raw component pointers in a node are good while the owner and its component version are
    // unchanged; otherwise everything is looked up again. The first RectTransform and the first
    // mask win, while graphics and groups are all kept in component order.
    if (n.owner.Get() == &object && n.componentsVersion == object.componentsVersion()) return n;
    n = Node{};
    // The reset above wiped the pass, so it is set again.
    n.pass = pass_;
    n.owner.Reset(&object);
    n.componentsVersion = object.componentsVersion();
    for (const auto& c : object.components()) {
        Component* comp = c.get();
        if (auto* g = dynamic_cast<Graphic*>(comp)) {
            n.graphics.push_back(g);
        } else if (auto* rt = dynamic_cast<RectTransform*>(comp)) {
            if (!n.rect) n.rect = rt;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
            n.groups.push_back(group);
        } else if (auto* mask = dynamic_cast<RectMask2D*>(comp)) {
            if (!n.mask) n.mask = mask;
        }
    }
    return n;
}

void UiSystem::Layout() {
    // Cleared before the work starts, so an EnsureLayout reached during this pass returns at once
    // instead of laying out again.
    layoutStale_ = false;
    // Forget objects that are gone once the table has grown well past what a pass visits.
    if (nodes_.size() > 2 * nodesVisited_ + 256)
        std::erase_if(nodes_, [](const auto& entry) { return !entry.second.owner; });
    // Reset after the size test above, which needs the previous pass's count: with 100 visits
    // then, the table is swept once it holds more than 456 entries.
    nodesVisited_ = 0;
    ++pass_;
    elements_.clear();
    // Dead references must go before the loop below calls through them.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c.Get());
    // Roots are laid out from lowest to highest, so a canvas with a higher sortingOrder, or one
    // enabled later at equal order, lands further back in elements_ and draws on top.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->enableSerial_ < b->enableSerial_;
    });

    Vec2 screen = screenSize();
    for (Canvas* canvas : roots) {
        auto* scaler = canvas->GetComponent<CanvasScaler>();
        float scale = scaler && scaler->enabled() ? scaler->ComputeScale(screen) : 1.0f;
        canvas->scaleFactor_ = scale;
        // The size is in canvas units: a 1920x1080 screen at scale 1.5 gives 1280x720. The root
        // rectangle then spans x from -640 to 640, and toScreen takes -640 to -640 * 1.5 + 960 =
        // 0.
        canvas->size_ = screen / scale;
        // The root covers the screen whatever its own RectTransform says.
        Rect rootRect(-canvas->size_.x * 0.5f, -canvas->size_.y * 0.5f, canvas->size_.x,
                      canvas->size_.y);
        Mat4 toScreen =
            glm::scale(glm::translate(Mat4(1), Vec3(screen * 0.5f, 0)), Vec3(scale, scale, 1));
        Transform& root = canvas->transform();
        Node& node = NodeOf(root.gameObject());
        if (node.rect) node.rect->LayoutAsRoot(screen, scale);
        CanvasGroup::State groups = CanvasGroup::Apply(node.groups, {});
        node.groupState = groups;
        // Graphics on the canvas object itself go in without a clip and ahead of its descendants,
        // so they draw beneath them.
        for (Graphic* g : node.graphics)
            if (g->enabled())
                elements_.push_back({Ref<Graphic>(g), Ref<Canvas>(canvas), groups.alpha,
                                     groups.blocksRaycasts, false, Rect()});
        for (Transform* child : root.children())
            LayoutNode(*child, rootRect, toScreen, *canvas, groups, false, Rect());
    }
}

// Walks depth first, adding an object's graphics before its children's: parents draw under
// children, and later siblings over earlier ones. Group state and clip are passed down by value,
// so changes made for one branch do not leak into its siblings.
void UiSystem::LayoutNode(Transform& node, const Rect& parentRect, const Mat4& parentToScreen,
                          Canvas& canvas, CanvasGroup::State groups, bool clip,
                          const Rect& clipRect, float clipRadius) {
    GameObject& go = node.gameObject();
    // The whole subtree is skipped, so its nodes keep an old pass number and LaidOutGroupState
    // answers false for them.
    if (!go.activeSelf()) return;
    Rect rect = parentRect;
    Mat4 toScreen;
    Node& info = NodeOf(go);
    RectTransform* rt = info.rect;
    if (rt) {
        rt->Layout(parentRect, parentToScreen);
        rect = rt->rect();
        toScreen = rt->localToScreen();
    } else {
        // Without a RectTransform the object passes its parent's rectangle on to its children and
        // contributes just its local matrix.
        toScreen = parentToScreen * UiLocalMatrix(node);
    }
    groups = CanvasGroup::Apply(info.groups, groups);
    info.groupState = groups;

    Rect childClip = clipRect;
    // The clip is narrowed before the graphics are added, so a mask also clips graphics on its own
    // object. Nested masks intersect their rectangles, but the corner radius is the innermost
    // mask's, turned from canvas units into pixels: 12 at scale 1.5 becomes 18.
    if (RectMask2D* mask = info.mask; mask && mask->enabled() && rt) {
        Rect bounds = rt->ScreenBounds();
        childClip = clip ? Intersect(clipRect, bounds) : bounds;
        clip = true;
        clipRadius = std::max(0.0f, mask->cornerRadius * canvas.scaleFactor());
    }
    for (Graphic* g : info.graphics)
        if (g->enabled())
            elements_.push_back({Ref<Graphic>(g), Ref<Canvas>(&canvas), groups.alpha,
                                 groups.blocksRaycasts, clip, childClip, clipRadius});
    for (Transform* child : node.children())
        LayoutNode(*child, rect, toScreen, canvas, groups, clip, childClip, clipRadius);
}

void UiSystem::AfterLateUpdate() {
    if (sink_ && sink_->WantsUi()) {
        Build();
        return;
    }
    layoutStale_ = listStale_ = true;
}

const UiDrawList& UiSystem::drawList() const {
    // The layout has to be current first, because BuildList reads elements_.
    EnsureLayout();
    if (listStale_) const_cast<UiSystem*>(this)->BuildList();
    return list_;
}

void UiSystem::Build() {
    Layout();
    BuildList();
}

void UiSystem::BuildList() {
    listStale_ = false;
    Vec2 screen = screenSize();
    int width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
    // Swept before the first Prepare call: prepared_ holds pointers into this table, which survive
    // insertions into an unordered_map but not the erasing of their entry.
    if (geometry_.size() > 2 * elements_.size() + 64)
        std::erase_if(geometry_, [](const auto& entry) { return !entry.second.owner; });

    prepared_.clear();
    // Version 0 means that no list has been built yet, so there is nothing to keep.
    bool unchanged = width == list_.width && height == list_.height && list_.version != 0;
    for (const UiElement& e : elements_) {
        bool reused = false;
        Geometry* geo = Prepare(e, reused);
        if (!geo) continue;
        unchanged = unchanged && reused;
        Vec4 clipVec = e.clip
                           ? Vec4(e.clipRect.x, e.clipRect.y, e.clipRect.width, e.clipRect.height)
                           : Vec4(0);
        prepared_.push_back(
            {geo, e.graphic.Get(), e.clip, clipVec, e.clip ? e.clipRadius : 0, reused});
    }
    uint64_t coverKey = coverKey_;
    // Has to run before list_ takes the new size, since it compares that size with the one of the
    // previous list.
    int cover = FindCover(width, height);
    unchanged = unchanged && coverKey == coverKey_;
    // Reused geometry alone does not prove the list is the same: a removed graphic changes the
    // count, and two swapped siblings change the order while both are still reused.
    unchanged = unchanged && prepared_.size() == lastOrder_.size();
    for (size_t i = 0; unchanged && i < prepared_.size(); ++i)
        unchanged = prepared_[i].graphic == lastOrder_[i];
    if (unchanged) return;  // the list, its batches and its version stand

    // Shared by all instances, so two systems never hand out the same version number.
    static uint64_t versions = 0;
    list_.Clear();
    list_.width = width;
    list_.height = height;
    list_.version = ++versions;
    drawn_ = 0;
    lastOrder_.clear();
    batcher_.Clear(list_.width, list_.height);
    for (const Prepared& p : prepared_) {
        // Recorded even when invisible, because the comparison above runs over all of prepared_.
        lastOrder_.push_back(p.graphic);
        if (p.geometry->visible) {
            batcher_.Add(p.graphic->mainTexture(), p.graphic->materialForRendering(), p.clip,
                         p.clipRect, p.clipRadius, p.geometry->vertices, p.geometry->indices,
                         p.geometry->lo, p.geometry->hi);
            ++drawn_;
        }
        // What lies under a veil goes out as commands of its own, so that a renderer can
        // keep their picture apart from what is drawn over the veil.
        if (&p - prepared_.data() == cover) {
            // The veil was added just above, so the backdrop's command count includes it. Clearing
            // the batcher afterwards keeps later graphics from joining those commands.
            batcher_.Finish(list_);
            list_.backdropCommands = list_.commands.size();
            list_.backdropKey = coverKey_;
            batcher_.Clear(list_.width, list_.height);
        }
    }
    batcher_.Finish(list_);
}

int UiSystem::FindCover(int width, int height) {
    int found = -1;
    // Counts down from the topmost graphic; testing before decrementing keeps the unsigned index
    // from wrapping and handles an empty list.
    for (size_t i = prepared_.size(); i-- > 0;) {
        const Prepared& p = prepared_[i];
        const Geometry& g = *p.geometry;
        if (!p.graphic->coversScreen || !g.visible || p.clip) continue;
        // Bounds of an unclipped graphic are not cut to the screen, so they can be compared
        // directly: on a 1920 wide screen a right edge at 1919.5 does not qualify.
        if (g.lo.x <= 0 && g.lo.y <= 0 && g.hi.x >= float(width) && g.hi.y >= float(height)) {
            found = static_cast<int>(i);
            break;
        }
    }
    const Graphic* graphic = found >= 0 ? prepared_[size_t(found)].graphic : nullptr;
    bool same = graphic == cover_ && (!graphic || (prepared_[size_t(found)].reused &&
                                                   width == list_.width && height == list_.height));
    if (!same) ++coverKey_;
    cover_ = graphic;
    return found;
}

// Returns the cached geometry of an element, rebuilt if its key changed, or null if the element
// cannot draw at all. A graphic that is merely off screen or faded out still returns an entry,
// marked invisible, so that result is cached too.
UiSystem::Geometry* UiSystem::Prepare(const UiElement& e, bool& reused) {
    Graphic* g = e.graphic.Get();
    if (!g || e.alpha <= 0) return nullptr;
    RectTransform* rt = g->rectTransform();
    if (!rt) return nullptr;
    if (e.clip && (e.clipRect.width <= 0 || e.clipRect.height <= 0)) return nullptr;
    Canvas* canvas = e.canvas.Get();
    float canvasScale = canvas ? canvas->scaleFactor() : 0;
    Vec2 screen = screenSize();

    // The key: the graphic's own, then where and how it lands on the screen.
    auto makeKey = [&] {
        key_.clear();
        // A graphic that gives no key is built again each time, and since it never counts as
        // reused the whole list is rebuilt with it.
        if (!g->GeometryKey(key_, canvasScale)) return false;
        AppendKey(key_, rt->localToScreen());
        AppendKey(key_, e.alpha);
        AppendKey(key_, e.clip);
        AppendKey(key_, e.clipRect);
        AppendKey(key_, screen);
        // Texture and material do not alter the triangles, but they decide the batches, so
        // replacing one must change the key.
        AppendKey(key_, g->mainTexture().get());
        AppendKey(key_, g->materialForRendering().get());
        return true;
    };
    bool cacheable = makeKey();
    Geometry& geo = geometry_[g];
    if (geo.owner.Get() != g) {
        geo = Geometry{};
        geo.owner.Reset(g);
    }
    if (cacheable && geo.cacheable && geo.key == key_) {
        reused = true;
        return &geo;
    }
    g->BuildMesh(scratch_, canvasScale);
    // Keyed as the graphic stands after building: a text's first layout may grow its font's
    // atlas, which the key includes.
    geo.cacheable = makeKey();
    geo.key.swap(key_);
    // Set before the early returns below, which leave the entry invisible and without triangles.
    geo.visible = false;
    geo.vertices.clear();
    geo.indices.clear();
    if (scratch_.indices.empty()) return &geo;
    const Mat4& m = rt->localToScreen();
    const Rect& own = rt->rect();
    // A rectangle with no width or height divides by 1 instead of 0.
    Vec2 ownSize(own.width != 0 ? own.width : 1, own.height != 0 ? own.height : 1);
    Vec2 lo(1e30f), hi(-1e30f);
    bool seen = false;
    for (UiVertex& v : scratch_.vertices) {
        // Must be taken before the position becomes a screen position: in a rectangle spanning x
        // -50..50, a vertex at 25 gets (25 + 50) / 100 = 0.75.
        v.rectUv = (v.position - own.min()) / ownSize;
        v.position = Vec2(m * Vec4(v.position, 0, 1));
        v.color.a *= e.alpha;
        seen = seen || v.color.a > 0;
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // Every interface shader scales by the vertex alpha and blends by it: a graphic faded out
    // to nothing (a cover after its fade) would cost a full pass of blending for no pixel.
    if (!seen) return &geo;
    if (e.clip) {
        if (!Overlaps(e.clipRect, lo, hi)) return &geo;
        // Narrows the bounds, not the triangles: a graphic spanning 0..300 under a clip of
        // 100..200 reports 100..200, so hidden parts do not count as overlap in the batcher.
        lo = glm::max(lo, e.clipRect.min());
        hi = glm::min(hi, e.clipRect.max());
    } else if (!Overlaps(Rect(0, 0, screen.x, screen.y), lo, hi)) {
        return &geo;
    }
    geo.visible = true;
    geo.vertices.swap(scratch_.vertices);
    geo.indices.swap(scratch_.indices);
    geo.lo = lo;
    geo.hi = hi;
    return &geo;
}

void UiSystem::Render() {
    // When AfterLateUpdate has already built the list, drawList finds nothing stale and returns it
    // as it is.
    if (sink_ && sink_->WantsUi()) sink_->DrawUi(drawList());
}

bool UiSystem::Hits(const UiElement& e, const Vec2& screen) {
    Graphic* g = e.graphic.Get();
    // The target flag and the active state are read live, so a graphic disabled since the layout
    // stops taking the pointer at once; the group's blocking and the clip are as laid out.
    if (!g || !g->raycastTarget || !e.blocksRaycasts || !g->isActiveAndEnabled()) return false;
    if (e.clip && !InRect(e.clipRect, screen)) return false;
    RectTransform* rt = g->rectTransform();
    if (!rt || !rt->ContainsScreenPoint(screen)) return false;
    Vec2 local;
    rt->ScreenPointToLocal(screen, local);
    // The graphic itself has the last word, in its own local coordinates.
    return g->IsRaycastLocationValid(local);
}

std::vector<Graphic*> UiSystem::RaycastAll(const Vec2& screen) const {
    EnsureLayout();
    std::vector<Graphic*> hits;
    // Drawing order backwards is topmost first.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
        if (Hits(*it, screen)) hits.push_back(it->graphic.Get());
    return hits;
}

Graphic* UiSystem::Raycast(const Vec2& screen) const {
    EnsureLayout();
    // Topmost first, so the first hit answers: no list of every hit for each pointer.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
        if (Hits(*it, screen)) return it->graphic.Get();
    return nullptr;
}

}  // namespace engine
