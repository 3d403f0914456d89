#pragma once
// One level entry of a level list: its parts, filled in by the menu when it builds the lists.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class TrackUIController : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> buttonSelect;
    engine::Ref<engine::Text> textTrack;
    engine::Ref<engine::Image> imageScreenshot;
    engine::Ref<engine::GameObject> goLock;
    int32_t rewardCash = 0;
    int32_t rewardDiamond = 0;
    engine::Ref<engine::Text> textRewardCash;
    engine::Ref<engine::Text> textRewardDiamond;
};

}  // namespace game
