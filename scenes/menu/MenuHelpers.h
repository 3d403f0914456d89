#pragma once
// Small behaviours of the menu scene's artwork.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Graphic;
}

namespace scenes {

// Keeps a graphic's alpha equal to another's, so a caption fades with its plate.
class MatchAlpha : public engine::Component {
public:
    engine::Ref<engine::Graphic> source;
    void LateUpdate() override;
};

// Turns an element steadily about its facing axis.
class SpinZ : public engine::Component {
public:
    float degreesPerSecond = -240;
    void Update() override;
};

// Lets taps through the loading cover once it is see-through: the cover is never switched off,
// only faded, so without this it would swallow every tap on the screens below it.
class CoverInputGate : public engine::Component {
public:
    engine::Ref<engine::Graphic> cover;
    void LateUpdate() override;
};

}  // namespace scenes
