#pragma once
// The wheel selector: a column of dots, one per option, that slides so the chosen dot sits
// under a spinning wheel icon; dots fade out with their distance from it.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/customize/SelectOptionPanel.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace game {

class WheelSelectOptionPanel : public SelectOptionPanel {
  public:
    engine::Ref<engine::Image> imageButtonPrev, imageButtonNext;
    std::shared_ptr<engine::Sprite> imageButtonSpriteEnabled, imageButtonSpriteDisabled;
    engine::Ref<engine::RectTransform> wheelRectTransform;
    engine::Ref<engine::Image> dotSample;
    std::vector<engine::Ref<engine::Image>> dotImages;
    engine::Ref<engine::RectTransform> dotParentRectTransform;
    float dotSpacing = 120;
    engine::Tween dotTranslateTween;

    void SetIndex(int currentIdx, int count) override;
    void Prev() override;
    void Next() override;
    void Update() override;

    void UpdateDotOpacities();
    void UpdateButtons();

  private:
    void SlideDots();
};

}  // namespace game
