#pragma once
// One tile of the garage roster: the car's picture, a lock marker for cars not owned yet and a
// selection marker. Locked tiles draw their picture and background through a greyscale
// material.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Material;
class RectTransform;
}  // namespace engine

namespace game {

class CarUIFrame : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> imgCarFrame;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::GameObject> selectObject;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> imageBG;
    std::shared_ptr<engine::Material> grayScaleMaterial;
    std::shared_ptr<engine::Material> defaultMaterial;
    engine::Tween selectedAnimationTween;
    static constexpr float selectedScaleX = 1.1f;
    static constexpr float selectedScaleY = 1.25f;
    std::string id;
    int32_t index = 0;
    int32_t costCash = 0;
    int32_t costDiamond = 0;
    int32_t costAds = 0;
    bool isShown = false;
    bool isSelected = false;
    bool isLock = false;

    void SetLocked(bool flag);
    void SetSelected(bool flag);
    void SetShown(bool flag, bool animation);
};

}  // namespace game
