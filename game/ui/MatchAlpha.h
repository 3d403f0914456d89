#pragma once
// Keeps a graphic's alpha equal to another's, so a caption fades with its plate.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Graphic;
}

namespace game {

class MatchAlpha : public engine::Component {
  public:
    engine::Ref<engine::Graphic> source;
    void LateUpdate() override;
};

}  // namespace game
