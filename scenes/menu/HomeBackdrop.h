#pragma once
// The home screen's backdrop: a real course of the game over its sea, with the home car driving
// the straight it starts on and the home camera beside the road. It is built a frame after the
// menu opens, behind the loading cover, so the first frame comes no later for it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace scenes::menu {

class HomeBackdrop : public engine::Component {
  public:
    // The level file shown, and the parts of the home stage it places.
    std::string levelPath;
    engine::Ref<engine::Transform> drive, eye;
    // Length of the home car's drive, metres.
    float driveLength = 28;

    void Update() override;
    bool built() const { return built_; }
    // Builds it now (tools, tests); false when the level cannot be read.
    bool Build();

  private:
    int frames_ = 0;
    bool built_ = false;
};

}  // namespace scenes::menu
