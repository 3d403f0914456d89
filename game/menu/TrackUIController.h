#pragma once
// One level entry of a level list: its parts, filled in by the menu when it builds the lists,
// with the level's best medal and time once it has been won.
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

struct LevelRecord;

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
    engine::Ref<engine::GameObject> goRecord;  // the medal badge, shown once the level is won
    engine::Ref<engine::Image> imageMedal;
    engine::Ref<engine::Text> textBestTime;

    void ShowRecord(const LevelRecord& record);
};

}  // namespace game
