#pragma once
// Watching a run again in the play scene: a bar over everything with pause, four speeds, a jump
// back of five seconds and three cameras (the chase camera, a free orbit round the car, and
// trackside cameras along the course), and at the end of the run "watch again" or "done". The
// level-complete screen and the lose popup get a REPLAY button that starts it with the run
// just driven.
//
// The viewer only moves the eye: the chase rig goes on as in play, so that nothing the
// physics sees differs from the run as it was driven.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace scenes::play {

class ReplayViewer : public engine::Component {
  public:
    enum class View { Chase, Orbit, Trackside };
    static constexpr float kSpeeds[] = {0.25f, 0.5f, 1, 2};

    // Where a jump back lands: the playback runs fast and hidden up to this step.
    static inline int seekStep = -1;
    static inline int speedIndex = 2;

    engine::Ref<engine::Text> title, result, clock, speedLabel, viewLabel, status;
    engine::Ref<engine::GameObject> endPanel, bar;

    View view() const { return view_; }
    bool paused() const { return paused_; }
    void TogglePause();
    void SetSpeed(int index);
    void NextView();
    void JumpBack(float seconds = 5);
    void WatchAgain();
    void Done();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void ApplyTimeScale();
    void PlaceTrackside();
    std::vector<engine::Vec3> trackside_;  // camera spots along the course
    View view_ = View::Chase;
    bool paused_ = false;
    bool ended_ = false;
    bool seeking_ = false;
    float orbitYaw_ = 0;
    engine::Vec3 eyeLocal_{0};
    engine::Quat eyeLocalRot_{1, 0, 0, 0};
    bool eyeSaved_ = false;
};

// Builds the viewer's bar when a run is being played back.
void BuildReplayViewer();
// Gives the level-complete screen and the lose popup their REPLAY button.
void AttachReplayButtons(engine::Transform& winPopup, engine::Transform& losePopup);
// Plays the run just driven again, from its start.
void ReplayLastRun();

}  // namespace scenes::play
