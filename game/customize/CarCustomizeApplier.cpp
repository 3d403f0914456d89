/*
 * Turns a customisation record into what a car shows, and reads such a record back from the car.
 * Work on paint or wheels begins with EnsureKeepers, which finds the body slots and wheel mounts
 * once and stores them in components on the car. Apply saves the record in the keeper and sets
 * paint, decal, wheels and ride height from it; ReleaseForPreview later reads that saved record.
 * LoadAndApply chains CaptureLook, the store and Apply.
 */
#include "game/customize/CarCustomizeApplier.h"

#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/CarController.h"
#include "game/customize/CarCustomizeKeeper.h"
#include "game/customize/CarCustomizeStore.h"
#include "game/customize/CarVisualKeeper.h"
#include "game/customize/DecalCatalog.h"
#include "game/customize/SuspensionSpring.h"
#include "game/customize/WheelCatalog.h"

namespace game {

namespace {

const int kMainColor = engine::PropertyToID("_MainColor");
const int kDecalColor = engine::PropertyToID("_DecalColor");
const int kMainTex = engine::PropertyToID("_MainTex");

// Climbs from `t` itself up through its parents, so a root counts as under itself; unset roots are
// skipped.
bool UnderAny(const engine::Transform& t,
              const std::vector<engine::Ref<engine::GameObject>>& roots) {
    for (const engine::Transform* p = &t; p; p = p->parent())
        for (auto& r : roots)
            if (r && &r->transform() == p) return true;
    return false;
}

// Overrides the decal picture of every body renderer; null removes the override, so the body
// shows its material's own picture again.
void SetBlockTexture(CarCustomizeKeeper& keeper, const engine::TexturePtr& texture) {
    for (size_t i = 0; i < keeper.renderers.size() && i < keeper.materialIndices.size(); ++i) {
        engine::Renderer* r = keeper.renderers[i].Get();
        if (!r) continue;
        engine::MaterialPropertyBlock block;
        r->GetPropertyBlock(block, keeper.materialIndices[i]);
        if (texture)
            block.SetTexture(kMainTex, texture);
        else
            block.Remove(kMainTex);
        r->SetPropertyBlock(block, keeper.materialIndices[i]);
    }
}

// The size of the tyre a mount already wears (child 1), when it has one with a mesh.
void MeasureWheel(const engine::Transform& mount, WheelVisual& wv) {
    if (mount.childCount() < 2) return;
    auto* filter = mount.GetChild(1)->gameObject().GetComponent<engine::MeshFilter>();
    if (!filter || !filter->mesh) return;
    const engine::Vec3 e = filter->mesh->bounds.extents;
    if (e.y <= 0 || e.x <= 0) return;
    // Extents are half sizes: y is already the radius, while x is doubled for the width. Extents
    // of 0.1 in x and 0.35 in y give width 0.2 and radius 0.35.
    wv.radius = e.y;
    wv.width = e.x * 2;
}

// Moves a drivable car's wheel mounts down (the chassis rides higher) by the change of ride
// height since the last apply.
void ApplyRideHeight(engine::GameObject& car, CarCustomizeKeeper& keeper, float suspension) {
    if (!CarCustomizeApplier::RidesOnMounts(car)) {
        // A showroom or display car rides on its spring instead, standing at the height at once.
        if (SuspensionSpring* spring = SuspensionSpring::Ensure(car)) {
            spring->Place(suspension);
            spring->Settle();
        }
        return;
    }
    auto* controller = car.GetComponent<engine::CarController>();
    // Working from the last applied value keeps repeated calls from adding up: going from 0 to 0.5
    // lowers the mounts by half the maximum distance, and applying 0.5 again moves them by 0.
    const float delta =
        (suspension - keeper.appliedSuspension) * CarCustomizeProperty::maxSuspensionDistance;
    for (engine::CarWheel& w : controller->wheels) w.mount.y -= delta;
    keeper.appliedSuspension = suspension;
}

// An empty id is the car's own model: it comes back when the car still keeps it.
void ApplyWheels(CarVisualKeeper& visual, const CarCustomizeProperty& p) {
    for (auto& m : visual.wheelPositions) {
        if (!m) continue;
        WheelCatalog::Wear(m->transform(), 0,
                           p.rimId.empty() ? -1 : WheelCatalog::RimIndex(p.rimId));
        WheelCatalog::Wear(m->transform(), 1,
                           p.tireId.empty() ? -1 : WheelCatalog::TireIndex(p.tireId));
    }
}

}  // namespace

// Looks at each keeper separately and returns to an existing one without a new search. The visual
// keeper must come first, because the search for body renderers uses its mounts to leave out
// anything on the wheels.
CarCustomizeKeeper& CarCustomizeApplier::EnsureKeepers(engine::GameObject& car) {
    auto* visual = car.GetComponent<CarVisualKeeper>();
    if (!visual) {
        visual = car.AddComponent<CarVisualKeeper>();
        auto* controller = car.GetComponent<engine::CarController>();
        std::vector<engine::Transform*> mounts;
        if (controller)
            for (engine::CarWheel& w : controller->wheels) mounts.push_back(w.visual.Get());
        else
            for (const char* name : {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"})
                mounts.push_back(car.transform().Find(name));
        // Null mounts stay in the list until here so that `i` still matches the controller's wheel
        // of the same index.
        for (size_t i = 0; i < mounts.size(); ++i) {
            if (!mounts[i]) continue;
            engine::GameObject& mount = mounts[i]->gameObject();
            if (!mount.GetComponent<WheelVisual>()) {
                auto* wv = mount.AddComponent<WheelVisual>();
                // Goes from rough to exact: the controller's radius, then a width of 0.7 times the
                // radius (0.35 gives 0.245), then the measured tyre, which replaces both when it
                // has a usable mesh.
                if (controller) wv->radius = controller->wheels[i].radius;
                wv->width = wv->radius * 0.7f;
                MeasureWheel(*mounts[i], *wv);
            }
            visual->wheelPositions.emplace_back(&mount);
        }
    }
    auto* keeper = car.GetComponent<CarCustomizeKeeper>();
    if (!keeper) {
        keeper = car.AddComponent<CarCustomizeKeeper>();
        for (engine::MeshRenderer* r : car.GetComponentsInChildren<engine::MeshRenderer>(true)) {
            if (UnderAny(r->transform(), visual->wheelPositions)) continue;
            for (size_t slot = 0; slot < r->materials.size(); ++slot)
                if (r->materials[slot] && r->materials[slot]->shader == "CarBody") {
                    // A renderer with two such slots is entered twice, which keeps both lists the
                    // same length.
                    keeper->renderers.emplace_back(r);
                    keeper->materialIndices.push_back(static_cast<int>(slot));
                }
        }
    }
    return *keeper;
}

CarCustomizeProperty CarCustomizeApplier::CaptureLook(engine::GameObject& car,
                                                      const std::string& carId) {
    CarCustomizeKeeper& keeper = EnsureKeepers(car);
    CarCustomizeProperty p;
    p.carId = carId;
    // Ride height cannot be read from the materials, so it comes from the keeper's record.
    p.suspension = keeper.property.suspension;
    for (size_t i = 0; i < keeper.renderers.size() && i < keeper.materialIndices.size(); ++i) {
        engine::Renderer* r = keeper.renderers[i].Get();
        if (!r) continue;
        const engine::PropertySet look = r->ResolvedProperties(keeper.materialIndices[i]);
        p.mainColor = look.GetColor(kMainColor).value_or(p.mainColor);
        p.decorColor = look.GetColor(kDecalColor).value_or(p.decorColor);
        // Index 0 alone does not count as a match, so the name is also compared with the id of
        // entry 0. A picture from outside the catalogue is recorded as an empty id.
        if (engine::TexturePtr t = look.GetTexture(kMainTex))
            p.decalTextureId = DecalCatalog::IndexOf(t->name) > 0 || t->name == DecalCatalog::Id(0)
                                   ? t->name
                                   : std::string();
        break;
    }
    // Cleared up front so that a car with no usable first mount reports empty ids rather than the
    // record's defaults.
    p.rimId.clear();
    p.tireId.clear();
    if (auto* visual = car.GetComponent<CarVisualKeeper>();
        visual && !visual->wheelPositions.empty())
        if (engine::GameObject* m = visual->wheelPositions[0].Get()) {
            p.rimId = WheelCatalog::InstalledId(m->transform(), 0);
            p.tireId = WheelCatalog::InstalledId(m->transform(), 1);
        }
    return p;
}

void CarCustomizeApplier::Apply(engine::GameObject& car, const CarCustomizeProperty& property) {
    CarCustomizeKeeper& keeper = EnsureKeepers(car);
    // Stored before the next call, which takes no arguments and works from the keeper.
    keeper.property = property;
    keeper.UpdateMaterialProperty();
    // No id: the car's own picture, which its material carries.
    SetBlockTexture(keeper,
                    property.decalTextureId.empty()
                        ? nullptr
                        : DecalCatalog::Texture(DecalCatalog::IndexOf(property.decalTextureId)));
    if (auto* visual = car.GetComponent<CarVisualKeeper>()) ApplyWheels(*visual, property);
    // The previous height comes from `appliedSuspension`, since `keeper.property` already holds
    // the new record.
    ApplyRideHeight(car, keeper, property.suspension);
}

bool CarCustomizeApplier::RidesOnMounts(const engine::GameObject& car) {
    const auto* controller = car.GetComponent<engine::CarController>();
    return controller && controller->enabled();
}

// Leaves the stored record alone, so the next Apply brings back the record's own picture.
void CarCustomizeApplier::ShowDecal(engine::GameObject& car, const engine::TexturePtr& picture) {
    SetBlockTexture(EnsureKeepers(car), picture);
}

bool CarCustomizeApplier::LoadAndApply(engine::GameObject& car, const std::string& carId) {
    EnsureKeepers(car);
    // What the entry does not say (or says wrongly) stays as the car's catalogue look.
    std::optional<CarCustomizeProperty> stored =
        CarCustomizeStore::Load(carId, CaptureLook(car, carId));
    if (!stored) return false;
    Apply(car, *stored);
    return true;
}

// Writes the keeper's record, not what the car shows at the moment, so a picture set through
// ShowDecal is not carried over. An override takes precedence over its material, so changes made
// on the material would stay hidden if the paint overrides were left in place.
void CarCustomizeApplier::ReleaseForPreview(engine::GameObject& car, engine::Material& material) {
    CarCustomizeKeeper& keeper = EnsureKeepers(car);
    const CarCustomizeProperty& p = keeper.property;
    material.SetColor(kMainColor, p.mainColor);
    material.SetColor(kDecalColor, p.decorColor);
    if (!p.decalTextureId.empty())
        material.SetTexture(kMainTex,
                            DecalCatalog::Texture(DecalCatalog::IndexOf(p.decalTextureId)));
    for (size_t i = 0; i < keeper.renderers.size() && i < keeper.materialIndices.size(); ++i) {
        engine::Renderer* r = keeper.renderers[i].Get();
        if (!r) continue;
        const int slot = keeper.materialIndices[i];
        engine::MaterialPropertyBlock old, kept;
        r->GetPropertyBlock(old, slot);
        for (const auto& [id, value] : old.values()) {
            if (id == kMainColor || id == kDecalColor || id == kMainTex) continue;
            // Copies each remaining value with the setter for its stored type. The `id = id`
            // capture is there because a C++17 lambda cannot capture a structured binding by name
            // alone.
            std::visit(
                [&, id = id](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, float>)
                        kept.SetFloat(id, v);
                    else if constexpr (std::is_same_v<V, engine::Color>)
                        kept.SetColor(id, v);
                    else if constexpr (std::is_same_v<V, engine::Vec4>)
                        kept.SetVector(id, v);
                    else
                        kept.SetTexture(id, v);
                },
                value);
        }
        r->SetPropertyBlock(kept, slot);
    }
}

}  // namespace game
