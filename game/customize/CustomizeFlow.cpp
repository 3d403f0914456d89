#include "game/customize/CustomizeFlow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/vehicle/CarController.h"
#include "game/customize/CarCustomizeApplier.h"
#include "game/customize/CarCustomizeKeeper.h"
#include "game/customize/CarCustomizeStore.h"
#include "game/customize/CustomizeColorUIController.h"
#include "game/customize/CustomizeDecalUIController.h"
#include "game/customize/CustomizeRimUIController.h"
#include "game/customize/CustomizeUIController.h"
#include "game/customize/DecalCatalog.h"
#include "game/customize/SelectOptionPanel.h"
#include "game/customize/SuspensionSpring.h"
#include "game/customize/WheelCatalog.h"
#include "game/profile/UserData.h"
#include "game/ui/UIAnimationCanvasGroup.h"

namespace game {

void CustomizeFlow::Awake() {
    engine::Ref<CustomizeFlow> self(this);
    auto back = [self] {
        if (self && self->car_) self->ShowHub();
    };
    if (hub) {
        hub->OnCustomizeColorShow = [self] {
            if (self && self->colorScreen) self->colorScreen->Show();
        };
        hub->OnCustomizeDecalShow = [self] {
            if (!self || !self->decalScreen) return;
            CarCustomizeKeeper* keeper =
                self->car_ ? self->car_->GetComponent<CarCustomizeKeeper>() : nullptr;
            const DecalChoices& choices = self->decalScreen->choices;
            if (SelectOptionPanel* panel = self->decalScreen->selectDecalPanel.Get())
                panel->SetIndex(keeper ? choices.IndexOf(keeper->property.decalTextureId) : 0,
                                choices.Count());
            self->decalScreen->Show();
        };
        hub->OnCustomizeRimShow = [self] {
            if (self && self->rimScreen) self->rimScreen->Show();
        };
    }
    // The sub-screens keep these: every close, bought or not, returns to the hub.
    if (colorScreen) {
        colorScreen->OnHide = back;
        colorScreen->OnColorApplied = [self](engine::Color c) {
            if (!self || !self->car_) return;
            if (auto* k = self->car_->GetComponent<CarCustomizeKeeper>()) k->property.mainColor = c;
            self->Persist();
        };
    }
    if (decalScreen) {
        decalScreen->OnHide = back;
        decalScreen->OnApply = [self](engine::Color c, int index) {
            if (!self || !self->car_ || !self->decalScreen) return;
            auto* k = self->car_->GetComponent<CarCustomizeKeeper>();
            if (!k) return;
            k->property.decorColor = c;
            const DecalChoices& choices = self->decalScreen->choices;
            k->property.decalTextureId = choices.Id(index);
            // The screen puts the material's picture back as it closes; the car keeps the new
            // one through its own overrides.
            CarCustomizeApplier::ShowDecal(*self->car_, choices.Texture(index));
            self->Persist();
        };
    }
    if (rimScreen) {
        rimScreen->OnHide = back;
        rimScreen->OnBought = [self] {
            if (!self || !self->car_ || !self->rimScreen) return;
            auto* k = self->car_->GetComponent<CarCustomizeKeeper>();
            if (!k) return;
            const int rim = self->rimScreen->wheelIndex, tire = self->rimScreen->tireIndex;
            // The car's own models stay (an empty id) unless a catalogue one was chosen.
            k->property.rimId = rim >= 0 ? WheelCatalog::Rims()[rim].id : std::string();
            k->property.tireId = tire >= 0 ? WheelCatalog::Tires()[tire].id : std::string();
            self->Persist();
        };
    }
}

void CustomizeFlow::Open(engine::GameObject& car, const std::string& carId,
                         std::function<void()> onClosed) {
    car_ = &car;
    carId_ = carId;
    onClosed_ = std::move(onClosed);
    CarCustomizeKeeper& keeper = CarCustomizeApplier::EnsureKeepers(car);
    CarCustomizeProperty look = CarCustomizeApplier::CaptureLook(car, carId);
    std::optional<CarCustomizeProperty> stored = CarCustomizeStore::Load(carId, look);
    keeper.property = stored ? *stored : look;
    keeper.property.carId = carId;

    bodyMaterial_ = nullptr;
    for (size_t i = 0; i < keeper.renderers.size() && !bodyMaterial_; ++i)
        if (engine::Renderer* r = keeper.renderers[i].Get()) {
            const int slot = i < keeper.materialIndices.size() ? keeper.materialIndices[i] : 0;
            if (slot >= 0 && slot < static_cast<int>(r->materials.size()))
                bodyMaterial_ = r->materials[slot];
        }
    savedMaterial_.Clear();
    if (bodyMaterial_) {
        for (const char* name : {"_MainColor", "_DecalColor"})
            if (auto c = bodyMaterial_->GetColor(engine::PropertyToID(name)))
                savedMaterial_.SetColor(name, *c);
        if (bodyMaterial_->Has("_MainTex"))
            savedMaterial_.SetTexture("_MainTex", bodyMaterial_->GetTexture("_MainTex"));
        CarCustomizeApplier::ReleaseForPreview(car, *bodyMaterial_);
    }

    if (colorScreen) {
        colorScreen->material = bodyMaterial_;
        colorScreen->carId = carId;
    }
    if (decalScreen) {
        decalScreen->material = bodyMaterial_;
        decalScreen->carId = carId;
        // The picture the car came with, as the material held it before this visit.
        decalScreen->choices.own = DecalChoices::OwnOf(savedMaterial_.GetTexture("_MainTex"));
    }
    if (rimScreen) {
        CustomizeRimUIController& rim = *rimScreen;
        rim.carId = carId;
        rim.carObject = &car;
        rim.carCustomizeProperty = &keeper.property;
        // -1: the car wears wheels of its own, not from the catalogue.
        const std::string& rimId = keeper.property.rimId;
        const std::string& tireId = keeper.property.tireId;
        rim.wheelIndex = rim.startWheelIndex = rimId.empty() ? -1 : WheelCatalog::RimIndex(rimId);
        rim.tireIndex = rim.startTireIndex = tireId.empty() ? -1 : WheelCatalog::TireIndex(tireId);
        if (SuspensionSpring* spring = SuspensionSpring::Ensure(car)) {
            rim.oscilation = spring->oscilation;
            rim.chassis = spring->chassis;
            rim.suspensionDirection = car.transform().up();
            rim.chassisStartPosition = spring->RestPosition();
            // A drivable car already rides at its height on its mounts: the spring shows only
            // the change from it.
            if (CarCustomizeApplier::RidesOnMounts(car))
                rim.chassisStartPosition -=
                    rim.suspensionDirection *
                    (keeper.appliedSuspension * CarCustomizeProperty::maxSuspensionDistance);
        }
    }
    ShowHub();
}

void CustomizeFlow::ShowHub() {
    if (!hub) return;
    engine::Ref<CustomizeFlow> self(this);
    hub->Show();
    // Opening a sub-screen clears this; it is set again each time the hub shows.
    hub->OnHide = [self] {
        if (self) self->Finish();
    };
}

void CustomizeFlow::Finish() {
    if (car_) {
        if (auto* keeper = car_->GetComponent<CarCustomizeKeeper>())
            CarCustomizeApplier::Apply(*car_, keeper->property);
        // A drivable car rides at the bought height on its wheel mounts; the spring only
        // showed it while the player chose, so its looks go back to rest.
        if (CarCustomizeApplier::RidesOnMounts(*car_))
            if (auto* spring = car_->GetComponent<SuspensionSpring>()) spring->Place(0);
    }
    // The car keeps its look through its own overrides; the shared material goes back.
    if (bodyMaterial_)
        for (const auto& [id, value] : savedMaterial_.values()) {
            if (auto* c = std::get_if<engine::Color>(&value)) bodyMaterial_->SetColor(id, *c);
            if (auto* t = std::get_if<engine::TexturePtr>(&value))
                bodyMaterial_->SetTexture(id, *t);
        }
    auto closed = std::move(onClosed_);
    onClosed_ = nullptr;
    if (closed) closed();
}

namespace {
// Open and not on its way out: a closing screen's fade has turned its touch off.
bool Interactive(const CustomizeScreen* s) {
    if (!s || !s->IsActive()) return false;
    const UIAnimationCanvasGroup* fade = s->fadeOutAnimation.Get();
    return !fade || !fade->canvasGroup || fade->canvasGroup->interactable;
}
}  // namespace

void CustomizeFlow::Back() {
    for (CustomizeScreen* s :
         {static_cast<CustomizeScreen*>(colorScreen.Get()),
          static_cast<CustomizeScreen*>(decalScreen.Get()),
          static_cast<CustomizeScreen*>(rimScreen.Get()), static_cast<CustomizeScreen*>(hub.Get())})
        if (Interactive(s)) {
            s->Hide();
            return;
        }
}

bool CustomizeFlow::IsOpen() const {
    for (const CustomizeScreen* s : {static_cast<const CustomizeScreen*>(colorScreen.Get()),
                                     static_cast<const CustomizeScreen*>(decalScreen.Get()),
                                     static_cast<const CustomizeScreen*>(rimScreen.Get()),
                                     static_cast<const CustomizeScreen*>(hub.Get())})
        if (s && s->IsActive()) return true;
    return false;
}

void CustomizeFlow::Persist() {
    if (!car_) return;
    if (auto* keeper = car_->GetComponent<CarCustomizeKeeper>()) {
        keeper->property.carId = carId_;
        CarCustomizeStore::Stage(keeper->property);
    }
    // The cash was taken by the screen: the look and the balance are saved in one transaction,
    // so a crash keeps both or neither.
    UserData::Stage();
    engine::Prefs::Save();
}

}  // namespace game
