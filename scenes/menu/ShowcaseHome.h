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

}  // namespace scenes
