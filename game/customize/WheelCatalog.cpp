/*
 * Builds wheel models from two style tables and swaps them with the models a car came with. Wear
 * controls the swap: it destroys the old catalogue model or parks the car's own, then calls
 * InstallRim or InstallTire, which only add a child and put it in its place. The child position
 * says which part a model is and its name says whether it is from the catalogue, so sibling order
 * and id prefixes must be kept. Meshes and materials live in static caches and are shared between
 * wheels.
 */
#include "game/customize/WheelCatalog.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/customize/CarVisualKeeper.h"
#include "game/customize/WheelMeshes.h"

namespace game {

using engine::Color;
using engine::Vec3;
namespace wm = wheelmesh;

// A rim's position here is the index passed to Wear and InstallRim and is part of its mesh key.
// Each id must begin with "Rim_", because IsCatalogue and InstalledId recognise a catalogue rim by
// that prefix alone.
const std::vector<RimStyle>& WheelCatalog::Rims() {
    static const std::vector<RimStyle> rims = {
        {"Rim_010", "Sport 5", 5, 0.16f, 0.22f, false, Color::Bytes(205, 210, 218)},
        {"Rim_020", "Split 6", 6, 0.07f, 0.2f, true, Color::Bytes(40, 42, 48)},
        {"Rim_030", "Tri Blade", 3, 0.3f, 0.26f, false, Color::Bytes(240, 190, 60)},
        {"Rim_040", "Mesh 10", 10, 0.06f, 0.18f, false, Color::Bytes(230, 232, 236)},
        {"Rim_050", "Racing 4", 4, 0.2f, 0.3f, false, Color::Bytes(220, 50, 50)},
        {"Rim_060", "Bronze 8", 8, 0.1f, 0.24f, false, Color::Bytes(176, 120, 64)},
    };
    return rims;
}

// Ids must begin with "Tire_" for the same reason. Entry 0 is also the reference size: its profile
// sets the radius of every rim and the inner radius of every tyre, so changing it reshapes the
// whole catalogue.
const std::vector<TireStyle>& WheelCatalog::Tires() {
    static const std::vector<TireStyle> tires = {
        {"Tire_010", "Street", 1.0f, 0.32f, Color::Bytes(28, 28, 30), Color::Clear()},
        {"Tire_020", "Slick", 1.2f, 0.26f, Color::Bytes(18, 18, 20), Color::Bytes(255, 200, 40)},
        {"Tire_030", "White Wall", 1.0f, 0.36f, Color::Bytes(30, 30, 32),
         Color::Bytes(240, 240, 240)},
        {"Tire_040", "Off-road", 1.3f, 0.42f, Color::Bytes(45, 40, 36), Color::Clear()},
        {"Tire_050", "Red Line", 0.9f, 0.3f, Color::Bytes(24, 24, 26), Color::Bytes(220, 40, 40)},
        {"Tire_060", "Drift", 1.1f, 0.24f, Color::Bytes(60, 62, 70), Color::Bytes(80, 200, 255)},
        {"Tire_070", "Monster", 1.45f, 0.5f, Color::Bytes(34, 30, 28), Color::Bytes(255, 140, 0)},
    };
    return tires;
}

namespace {

template <class T>
int IndexOf(const std::vector<T>& list, const std::string& id) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].id == id) return static_cast<int>(i);
    return 0;
}

// Equal colour and gloss give the same material object, so editing a returned material repaints
// each wheel part that shares it.
engine::MaterialPtr Paint(const Color& c, float gloss) {
    static std::map<std::tuple<float, float, float, float>, engine::MaterialPtr> cache;
    // Indexing the map inserts a null pointer for a new key, which is how the test below knows the
    // material has yet to be made.
    auto& m = cache[{c.r, c.g, c.b, gloss}];
    if (!m) {
        m = std::make_shared<engine::Material>("Standard");
        m->name = "Wheel Paint";
        m->SetColor("_Color", c);
        m->SetFloat("_Glossiness", gloss);
    }
    return m;
}

struct Size {
    float radius = 0.35f, width = 0.25f, side = 1;
};

// A mount without a WheelVisual gets radius 0.35 and width 0.25. A local x of exactly 0 counts as
// the positive side. The side ends up as the builder's mirror factor.
Size MountSize(const engine::Transform& mount) {
    Size s;
    if (auto* v = mount.gameObject().GetComponent<WheelVisual>()) {
        s.radius = v->radius;
        s.width = v->width;
    }
    s.side = mount.localPosition().x < 0 ? -1.0f : 1.0f;
    return s;
}

using MeshKey = std::tuple<int, int, float, float, float>;  // kind, index, radius, width, side

// The build callback runs only on a miss, so whatever shapes the mesh must be in the key or follow
// from it; otherwise a wheel would get another one's mesh. Kinds in use are 0 rim, 1 tyre, 2 brake
// disc and 3 sidewall stripe. The callback finishes before this returns and is not kept, which is
// why callers can capture locals by reference.
engine::MeshPtr CachedMesh(const MeshKey& key, const std::function<void(wm::Builder&)>& build) {
    static std::map<MeshKey, engine::MeshPtr> cache;
    auto& mesh = cache[key];
    if (!mesh) {
        mesh = std::make_shared<engine::Mesh>();
        wm::Builder b{*mesh, std::get<4>(key), {}};
        build(b);
        b.Finish();
    }
    return mesh;
}

engine::GameObject* Model(const std::string& name, engine::Transform* parent, engine::MeshPtr mesh,
                          engine::MaterialPtr material) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->layer = parent->gameObject().layer;
    o->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    o->AddComponent<engine::MeshRenderer>()->materials = {std::move(material)};
    return o;
}

// With radius 0.35 and the street tyre's profile 0.32 this is 0.35 * 0.68 = 0.238.
float RimRadius(const Size& s, int tireIndex) {
    return s.radius * (1 - WheelCatalog::Tires()[tireIndex].profile);
}

}  // namespace

namespace {

// Marks a model of the car's own that waits, hidden, while a catalogue model is worn.
class ParkedWheelModel : public engine::Component {
  public:
    // The child position the model is to return to: 0 rim, 1 tyre.
    int slot = 0;
};

// Searching backwards from position 0 can match only at the start, so this is a prefix test. A
// car's own model must not carry these prefixes, or Wear would destroy it instead of parking it.
bool IsCatalogue(const engine::Transform& model, int child) {
    return model.gameObject().name.rfind(child == 0 ? "Rim_" : "Tire_", 0) == 0;
}

// The mark stays on a model after it is shown again, so being inactive is what tells a waiting
// model from a worn one.
engine::Transform* Parked(const engine::Transform& mount, int child) {
    for (int i = 0; i < mount.childCount(); ++i) {
        engine::Transform* t = mount.GetChild(i);
        auto* mark = t->gameObject().GetComponent<ParkedWheelModel>();
        if (mark && mark->slot == child && !t->gameObject().activeSelf()) return t;
    }
    return nullptr;
}

// Moving the model to the end keeps it out of positions 0 and 1. Parking the rim of [rim, tyre]
// leaves [tyre, rim], and InstallRim then inserts at 0 to give [new rim, tyre, old rim].
void Park(engine::Transform& model, int child) {
    auto* mark = model.gameObject().GetComponent<ParkedWheelModel>();
    if (!mark) mark = model.gameObject().AddComponent<ParkedWheelModel>();
    mark->slot = child;
    model.gameObject().SetActive(false);
    model.SetAsLastSibling();
}

}  // namespace

engine::Transform* WheelCatalog::Shown(const engine::Transform& mount, int child) {
    if (child >= mount.childCount()) return nullptr;
    engine::Transform* t = mount.GetChild(child);
    return t->gameObject().activeSelf() ? t : nullptr;
}

bool WheelCatalog::HasOwn(const engine::Transform& mount, int child) {
    // The waiting model is looked for first, because while it waits the shown one is from the
    // catalogue and would give the answer false.
    if (Parked(mount, child)) return true;
    if (engine::Transform* t = Shown(mount, child)) return !IsCatalogue(*t, child);
    // A drivable car without models shows a wheel mesh on the mount itself.
    return mount.childCount() == 0 && mount.gameObject().GetComponent<engine::MeshRenderer>();
}

engine::GameObject* WheelCatalog::Wear(engine::Transform& mount, int child, int index) {
    engine::Transform* current = Shown(mount, child);
    const bool ours = current && IsCatalogue(*current, child);
    engine::GameObject* shown = current ? &current->gameObject() : nullptr;
    if (index >= 0) {
        const std::string& id = child == 0
                                    ? Rims()[std::min<size_t>(index, Rims().size() - 1)].id
                                    : Tires()[std::min<size_t>(index, Tires().size() - 1)].id;
        // Wearing the same id again keeps the existing object and builds nothing.
        if (!ours || current->gameObject().name != id) {
            // The old model must be gone before the install, since a leftover would still take up
            // a child position and could be read as the other part.
            if (ours)
                engine::DestroyImmediate(&current->gameObject());
            else if (current)
                Park(*current, child);
            shown = child == 0 ? InstallRim(mount, index) : InstallTire(mount, index);
        }
    } else if (ours) {
        // Back to the car's own model, when it has one; otherwise the catalogue one stays.
        if (engine::Transform* own = Parked(mount, child)) {
            // The order matters here as well: from [catalogue rim, tyre, own rim], destroying the
            // first leaves [tyre, own rim], and moving the own rim to 0 restores [own rim, tyre].
            engine::DestroyImmediate(&current->gameObject());
            own->gameObject().SetActive(true);
            own->SetSiblingIndex(child);
            shown = &own->gameObject();
        }
    }
    // A mesh on the mount itself shows only while the mount wears nothing from the catalogue.
    if (auto* own = mount.gameObject().GetComponent<engine::MeshRenderer>())
        own->rendererEnabled = InstalledId(mount, 0).empty() && InstalledId(mount, 1).empty();
    return shown;
}

int WheelCatalog::RimIndex(const std::string& id) {
    return IndexOf(Rims(), id);
}
int WheelCatalog::TireIndex(const std::string& id) {
    return IndexOf(Tires(), id);
}

std::string WheelCatalog::InstalledId(const engine::Transform& mount, int child) {
    if (child >= mount.childCount()) return {};
    const std::string& n = mount.GetChild(child)->gameObject().name;
    const bool ours = n.rfind(child == 0 ? "Rim_" : "Tire_", 0) == 0;
    return ours ? n : std::string();
}

engine::GameObject* WheelCatalog::InstallRim(engine::Transform& mount, int index) {
    if (index < 0 || index >= static_cast<int>(Rims().size())) index = 0;
    const RimStyle& style = Rims()[index];
    const Size s = MountSize(mount);
    // Rims are sized for the street tyre so that every tyre fits around every rim.
    const float r = RimRadius(s, 0) * 0.98f, w = s.width;
    engine::MeshPtr mesh = CachedMesh({0, index, s.radius, s.width, s.side}, [&](wm::Builder& b) {
        const int seg = 20;
        // The spokes' outer plane is set back from the barrel's edge: for width 0.25 it lies at x
        // = 0.08 while the barrel ends at 0.105. Positive x is the outer side here; mirroring
        // turns it round for the other side of the car.
        const float face = w * 0.32f;
        wm::Tube(b, r * 0.9f, r, -w * 0.42f, w * 0.42f, seg);        // barrel
        // For radius 0.35, r is 0.238 * 0.98 = 0.2332, and the lip reaches 1.02 times that,
        // 0.2379, just inside the tyre's inner radius of 0.238. Enlarging either factor would push
        // the lip into the tyre.
        wm::Tube(b, r * 0.84f, r * 1.02f, face - 0.03f, face, seg);  // lip
        wm::Tube(b, 0, style.hub * s.radius, face - 0.06f, face + 0.015f, 12);
        wm::Tube(b, 0, 0.05f * s.radius, face, face + 0.035f, 6);  // centre nut
        // Spokes start inside the hub and end inside the lip, so no gap shows at either end. For
        // "Sport 5" at radius 0.35 they run from 0.0616 to 0.2053, giving a half length of 0.0718
        // around a centre at 0.1334.
        const float inner = style.hub * s.radius * 0.8f, outer = r * 0.88f;
        const float len = (outer - inner) * 0.5f, mid = (outer + inner) * 0.5f;
        const float half = style.spokeWidth * s.radius * 0.5f;
        for (int i = 0; i < style.spokes; ++i) {
            const float a = 360.0f * i / style.spokes;
            // A split style puts two boxes 7 degrees either side of each spoke angle, so "Split 6"
            // builds 12.
            for (float offset : style.split ? std::vector<float>{-7, 7} : std::vector<float>{0}) {
                const float deg = a + offset;
                const float rad = glm::radians(deg);
                // The same angle places the centre and turns the box, which makes its long axis
                // point away from the axle.
                Vec3 c(face - 0.02f, std::cos(rad) * mid, std::sin(rad) * mid);
                wm::Box(b, c, Vec3(0.018f, len, half), deg);
            }
        }
    });
    engine::GameObject* rim = Model(style.id, &mount, mesh, Paint(style.color, 0.75f));
    rim->transform().SetSiblingIndex(0);
    // The disc depends on the mount's size but on no style, so its index is fixed at 0 and all
    // rims of that size share one mesh.
    engine::MeshPtr disc = CachedMesh({2, 0, s.radius, s.width, s.side}, [&](wm::Builder& b) {
        wm::Tube(b, r * 0.2f, r * 0.78f, w * 0.02f, w * 0.12f, 18);
        wm::Box(b, Vec3(w * 0.1f, r * 0.62f, 0), Vec3(w * 0.09f, r * 0.14f, r * 0.22f), 30);
    });
    // As a child of the rim it is hidden or destroyed together with it.
    Model("Brake Disc", &rim->transform(), disc, Paint(Color::Bytes(90, 92, 98), 0.5f));
    return rim;
}

engine::GameObject* WheelCatalog::InstallTire(engine::Transform& mount, int index) {
    if (index < 0 || index >= static_cast<int>(Tires().size())) index = 0;
    const TireStyle& style = Tires()[index];
    const Size s = MountSize(mount);
    // The inner radius comes from tyre 0, not from this style, so it matches the rims. At radius
    // 0.35, "Monster" grows outward to 0.35 + 0.18 * 0.35 = 0.413 and "Drift" shrinks to 0.322.
    const float rIn = RimRadius(s, 0), w = s.width * style.widthScale;
    // Taller sidewalls make a bigger wheel; the rim always sits inside the tread.
    const float rOut = s.radius + (style.profile - Tires()[0].profile) * s.radius;
    engine::MeshPtr mesh = CachedMesh({1, index, s.radius, s.width, s.side}, [&](wm::Builder& b) {
        wm::Tube(b, rIn, rOut, -w * 0.5f, w * 0.5f, 22);
        // Low tread blocks around the outside.
        for (int i = 0; i < 22; ++i)
            wm::Box(b,
                    Vec3(0, std::cos(glm::radians(i * 360.0f / 22)) * rOut,
                         std::sin(glm::radians(i * 360.0f / 22)) * rOut),
                    Vec3(w * 0.42f, 0.012f, rOut * 0.07f), i * 360.0f / 22);
    });
    engine::GameObject* tire = Model(style.id, &mount, mesh, Paint(style.color, 0.15f));
    // On a mount with no other child the tyre takes position 0, and a rim installed later at 0
    // moves it to 1.
    tire->transform().SetSiblingIndex(std::min(1, mount.childCount() - 1));
    if (style.stripe.a > 0) {
        engine::MeshPtr ring =
            CachedMesh({3, index, s.radius, s.width, s.side}, [&](wm::Builder& b) {
                // The ring starts at the tyre's outer side and stands 0.004 proud of it, so the
                // two surfaces don't flicker against each other.
                const float x = w * 0.5f;
                wm::Tube(b, rIn + (rOut - rIn) * 0.35f, rIn + (rOut - rIn) * 0.6f, x, x + 0.004f,
                         22);
            });
        Model("Sidewall Stripe", &tire->transform(), ring, Paint(style.stripe, 0.3f));
    }
    return tire;
}

}  // namespace game
