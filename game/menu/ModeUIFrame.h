#pragma once
// The frame of one play mode in the mode chooser: its progress, or a lock with the number of
// levels that opens it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Material;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ModeUIFrame : public engine::Component {
  public:
    engine::Ref<engine::GameObject> progressObject;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::Image> mainImage;
    engine::Ref<engine::Text> textLevelUnlock;
    std::shared_ptr<engine::Material> grayScaleMaterial;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> textProgress;
    engine::Ref<engine::Image> imageProgress;  // filled
    engine::Ref<engine::Text> textHeight;

    void Lock(int levelToUnlock);
    void Unlock();
    void SetData(int completedLevel, int totalLevel);
    void SetHighestHighRecord(float height);
};

}  // namespace game
