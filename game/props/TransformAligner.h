#pragma once
// Authoring aid: lines the children up at even steps of `padding` from this object. Runs when
// authored values are applied, never while playing.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class TransformAligner : public engine::Component {
public:
    bool apply = true;
    engine::Vec3 padding{0};

    void OnValidate() override;
};

}  // namespace game
