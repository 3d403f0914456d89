#pragma once
// Keeps a screen's content above the banner ad: while a banner is shown the element covers its
// parent drawn smaller, from the top down to the banner (and a margin), as wide as the parent;
// when none is, all of it at full size. Screens are built inside it, so every button and text
// stays where a tap reaches it and layouts made for the whole canvas fit as they are.
#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game::kit {

class BannerClearance : public engine::Component {
  public:
    float margin = 12;  // canvas units between the banner and the content

    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    float inset() const { return inset_; }

    // A stretched child of `parent` that keeps clear of the banner.
    static engine::Transform& Area(engine::Transform& parent, const char* name = "SafeArea");
    // Moves what `root` holds now into such an area; for canvases built elsewhere.
    static engine::Transform& Wrap(engine::Transform& root);

  private:
    void Apply();
    float inset_ = 0;
};

}  // namespace game::kit
