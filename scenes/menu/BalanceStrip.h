#pragma once
// The player's cash and diamonds on the screens where they are spent (the garage, the shop,
// the customisation cards): a small strip that follows the profile as it changes.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace scenes::menu {

class BalanceLabels : public engine::Component {
  public:
    engine::Ref<engine::Text> cash, diamond;
    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

  private:
    void Refresh();
    int64_t shownCash_ = -1, shownDiamond_ = -1;
};

// Builds the strip at `position` from the `anchor` point of `parent` (its centre there).
BalanceLabels& BuildBalanceStrip(engine::Transform& parent, engine::Vec2 anchor,
                                 engine::Vec2 position);

}  // namespace scenes::menu
