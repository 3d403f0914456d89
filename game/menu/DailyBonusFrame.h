#pragma once
// One day's tile of the reward calendar: a tick once claimed, a marker on today's tile.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class DailyBonusFrame : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> selectedObject;
    engine::Ref<engine::CanvasGroup> checkedCanvasGroup;
    engine::Ref<engine::GameObject> checkObject;
    bool check = false;
    bool selected = false;

    void SetChecked(bool flag);
    void SetSelected(bool flag);
};

}  // namespace game
