#pragma once
// A small screen in the gallery that opens and closes on its own, to show the screen base
// with its slide and fade animations.
#include "engine/core/Routine.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/UIAnimationBase.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace scenes {

class GalleryScreen : public game::BaseUIController {
public:
    game::UIAnimationList animations;
    engine::Ref<engine::CanvasGroup> group;
    float hideSeconds = 0.35f;

    void Awake() override;
    void Show() override;
    void Hide() override;
};

// Opens the screen, keeps it up for a while, closes it, and again.
class GalleryScreenCycle : public engine::Component {
public:
    engine::Ref<GalleryScreen> screen;
    float shownSeconds = 3.0f;
    float hiddenSeconds = 1.2f;

    void Start() override;

private:
    engine::Routine Cycle();
};

void BuildScreenDemo(engine::Transform& canvas, engine::Vec2 anchorMin, engine::Vec2 anchorMax);

}  // namespace scenes
