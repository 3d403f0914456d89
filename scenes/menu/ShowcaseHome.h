#pragma once
// A stand-in home screen until the main menu arrives: once the menu scene has settled it
// uncovers the screen and offers the playable showcase scenes.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Graphic;
class Text;
}  // namespace engine

namespace scenes {

class ShowcaseHome : public engine::Component {
public:
    float settleSeconds = 2.0f;
    static inline bool firstLoadDone = false;  // once per process, like the menu's
    engine::Ref<engine::GameObject> panelHome;  // hidden until the cover lifts

    void Start() override;
    void Open(int buildIndex);

private:
    engine::Routine Settle();
};

// In a showcase scene, Escape (or the controller's Back) returns to the menu.
class ShowcaseReturn : public engine::Component {
public:
    void Update() override;
};

}  // namespace scenes
