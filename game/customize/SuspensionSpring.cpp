/*
 * Gives a car a fixed rest point with a movable anchor beneath it, whose Oscilation targets the
 * chassis. Ensure builds this once and returns the same component afterwards; Place sets the
 * anchor's height and Settle puts the chassis right on it.
 */
#include "game/customize/SuspensionSpring.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/customize/CarCustomizeProperty.h"
#include "game/props/Oscilation.h"

namespace game {

SuspensionSpring* SuspensionSpring::Ensure(engine::GameObject& car) {
    if (auto* s = car.GetComponent<SuspensionSpring>()) return s;
    engine::Transform* body = nullptr;
    // Only direct children are searched, and the last match is used. Without one, nothing is
    // created and the result is null.
    for (int i = 0; i < car.transform().childCount(); ++i)
        if (const std::string& n = car.transform().GetChild(i)->gameObject().name;
            n == kChassisName || n == kModelName)
            body = car.transform().GetChild(i);
    if (!body) return nullptr;
    engine::GameObject* restObject =
        engine::GameObject::Create("Suspension Rest", &car.transform());
    // The current chassis position becomes the zero height, so the first call should come while
    // the chassis is at rest.
    restObject->transform().SetLocalPosition(body->localPosition());
    engine::GameObject* anchor =
        engine::GameObject::Create("Suspension Anchor", &restObject->transform());
    auto* spring = car.AddComponent<SuspensionSpring>();
    spring->chassis = body;
    spring->rest = &restObject->transform();
    auto* osc = anchor->AddComponent<Oscilation>();
    osc->drag = 3;
    osc->SetTarget(body);
    spring->oscilation = osc;
    return spring;
}

engine::Vec3 SuspensionSpring::RestPosition() const {
    return rest ? rest->position() : engine::Vec3(0);
}

void SuspensionSpring::Place(float suspension) {
    if (!oscilation) return;
    // The offset follows the car's own up direction, so it stays right on a tilted car.
    oscilation->transform().SetPosition(
        RestPosition() +
        transform().up() * (suspension * CarCustomizeProperty::maxSuspensionDistance));
}

void SuspensionSpring::Settle() {
    if (!oscilation || !chassis) return;
    chassis->SetPosition(oscilation->transform().position());
    oscilation->SetTarget(chassis.Get());
}

}  // namespace game
