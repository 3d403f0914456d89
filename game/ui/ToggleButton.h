#pragma once
// A tab-style button that shows one of two sprites; the shop's tabs select it from code.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

class ToggleButton : public engine::Component {
  public:
    std::shared_ptr<engine::Sprite> normalSprite;
    std::shared_ptr<engine::Sprite> selectedSprite;
    engine::Ref<engine::Image> image;

    void SetSelected(bool flag);
    bool selected() const { return isSelected; }

  private:
    bool isSelected = false;
};

}  // namespace game
