#pragma once
// A small screen in the gallery that opens and closes on its own, to show the screen base
// with its slide and fade animations.
#include "engine/core/Routine.h"
#include "game/ui/BaseUIController.h"
#include "game/ui/UIAnimationBase.h"
#include "game/ui/UIAnimationCanvasGroup.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace scenes {

// Follows the order every screen follows, so it is the one to copy: Show activates, puts the
// fade-out group back to full alpha, runs OnShow, blocks input, then plays the animations;
// Hide runs OnHide first, blocks input, and fades out before deactivating.
class GalleryScreen : public game::BaseUIController {
  public:
    game::UIAnimationList animations;                   // played when the screen opens
    engine::Ref<game::UIAnimationCanvasGroup> fadeOut;  // played when it closes
    engine::Ref<engine::CanvasGroup> group;             // the fade-out animation's group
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
