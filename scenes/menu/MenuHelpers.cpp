#include "scenes/menu/MenuHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace scenes {

void MatchAlpha::LateUpdate() {
    if (!source) return;
    if (auto* g = GetComponent<engine::Graphic>()) g->color.a = source->color.a;
}

void SpinZ::Update() {
    transform().Rotate(engine::Vec3(0, 0, 1), degreesPerSecond * engine::Time::deltaTime());
}

void CoverInputGate::LateUpdate() {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group || !cover) return;
    group->blocksRaycasts = cover->color.a > 0.01f;
}

}  // namespace scenes
