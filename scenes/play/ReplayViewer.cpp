/*
 * Plays the last run again in the play scene, with a control bar, three camera views and an end
 * panel. ReplayLastRun hands the recorder's run to game::Replay and reloads the scene, whose
 * builder calls BuildReplayViewer; that builds the interface only while a replay is active. From
 * then on the viewer follows the recorder's step count to drive the clock, end a rewind and notice
 * the finish. Playback only runs forwards, so jumping back means reloading the scene and running
 * up to the target step at high speed. The target and the chosen speed are static and so survive
 * that reload.
 */
#include "scenes/play/ReplayViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/controls/DrivingControls.h"
#include "engine/controls/PlayerCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/replay/Replay.h"
#include "game/replay/RunRecorder.h"
#include "game/session/AutopilotDriver.h"
#include "game/session/UIManager.h"
#include "game/ui/KeysHint.h"
#include "game/ui/PortraitFit.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"
#include "scenes/Scenes.h"

namespace scenes::play {

using namespace game::kit;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kTracksideEvery = 60;  // metres of course between trackside cameras
constexpr int kFastSteps = 16;         // time scale while running up to a jump's target

// Negative times are shown as zero, which the clock relies on before the run's first counted step.
std::string Seconds(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", double(std::max(s, 0.0f)));
    return buf;
}

// Null when there is no main camera; LateUpdate then leaves the frame alone.
engine::Transform* Eye() {
    engine::Camera* cam = engine::Camera::main();
    return cam ? &cam->transform() : nullptr;
}

// Rebuilds the whole scene, this viewer included. Whatever the next viewer needs must be in static
// state or in game::Replay before this is called.
void LoadPlay() {
    engine::Engine::Current().scenes().LoadScene(kPlayScene);
}

}  // namespace

void ReplayViewer::Start() {
    if (const game::RunRecord* run = game::Replay::run()) {
        if (title) title->text = "REPLAY  LEVEL " + std::to_string(run->levelNumber);
        if (result)
            result->text = (run->outcome == game::RunOutcome::Won ? "won in " : "lost at ") +
                           Seconds(run->resultSeconds());
    }
    // The course line is borrowed from the level's autopilot. Without a driver or a route the list
    // stays empty, and the trackside view leaves the camera where it is.
    if (auto* pilot = engine::FindFirstObjectByType<game::AutopilotDriver>(true))
        if (engine::Spline* route = pilot->route.Get()) {
            float length = route->length();
            // Starts half a spacing in, so a course 200 long gets cameras at 30, 90 and 150.
            for (float d = kTracksideEvery * 0.5f; d < length; d += kTracksideEvery) {
                engine::SplineSample s = route->EvaluateAtDistance(d);
                // Alternates the sides: distances 30, 90 and 150 divide to 0, 1 and 2, giving -1,
                // +1 and -1. Each camera stands 14 to that side of the course and 6 above it.
                float side = (int(d / kTracksideEvery) % 2) ? 1.0f : -1.0f;
                trackside_.push_back(s.position + s.right * (14 * side) + s.up * 6.0f);
            }
        }
    // A jump that was clamped to step 0 needs no run-up, and -1 means no jump at all; both begin
    // at the chosen speed.
    seeking_ = seekStep > 0;
    if (seeking_) {
        if (game::UIManager* ui = game::UIManager::Instance.Get()) ui->OnSkipIntro();
        if (status) status->text = ("REWINDING...");
    }
    // The time scale is global and the previous viewer set it back to 1 when it was destroyed, so
    // the kept speed has to be applied again here.
    ApplyTimeScale();
}

// The one place that turns the viewer's state into a time scale. A rewind wins over a pause, and a
// pause over the chosen speed. The speed label shows the chosen speed even during the first two,
// and the status text is left alone while rewinding so that its notice stays up.
void ReplayViewer::ApplyTimeScale() {
    float scale = seeking_ ? float(kFastSteps) : paused_ ? 0.0f : kSpeeds[speedIndex];
    engine::Time::SetTimeScale(scale);
    if (speedLabel) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "\u00d7%g", double(kSpeeds[speedIndex]));
        speedLabel->text = (buf);
    }
    if (status && !seeking_) status->text = (paused_ ? "PAUSED" : "");
}

// Pressed during a rewind, this changes only the flag: the run-up goes on at full speed and the
// pause takes hold when the target step is reached.
void ReplayViewer::TogglePause() {
    paused_ = !paused_;
    ApplyTimeScale();
}

// Out-of-range indexes stop at the slowest or fastest entry, so the buttons can pass the current
// index plus or minus one unchecked. Picking a speed also ends a pause.
void ReplayViewer::SetSpeed(int index) {
    speedIndex = std::clamp(index, 0, int(std::size(kSpeeds)) - 1);
    paused_ = false;
    ApplyTimeScale();
}

// Only records the choice; LateUpdate moves the camera, and for the chase view it restores the
// saved pose.
void ReplayViewer::NextView() {
    view_ = view_ == View::Chase   ? View::Orbit
            : view_ == View::Orbit ? View::Trackside
                                   : View::Chase;
    if (viewLabel)
        viewLabel->text = (view_ == View::Chase   ? "CAMERA: CHASE"
                           : view_ == View::Orbit ? "CAMERA: ORBIT"
                                                  : "CAMERA: TRACKSIDE");
}

void ReplayViewer::JumpBack(float seconds) {
    const game::RunRecorder* r = game::RunRecorder::Instance.Get();
    if (!r) return;
    // With fixed steps of 0.02 s, going back 5 s from step 1000 gives 1000 - 250 = 750, and from
    // step 100 it stops at 0. It must be set before the reload, because the next viewer's Start
    // reads it.
    seekStep = std::max(0, r->step() - int(seconds / engine::Time::fixedDeltaTime()));
    LoadPlay();
}

// The replay stays active, so the rebuilt scene gets a viewer again, and the chosen speed carries
// over. Clearing the target makes it start at normal playback from the beginning.
void ReplayViewer::WatchAgain() {
    seekStep = -1;
    LoadPlay();
}

// The replay is stopped before leaving, or the next play scene would be built with a viewer over
// it.
void ReplayViewer::Done() {
    seekStep = -1;
    game::Replay::Stop();
    engine::Time::SetTimeScale(1);
    engine::Engine::Current().scenes().LoadScene(kMenuScene);
}

void ReplayViewer::Update() {
    const game::RunRecorder* r = game::RunRecorder::Instance.Get();
    const game::RunRecord* run = game::Replay::run();
    if (!r || !run) return;
    // Several fixed steps can pass within one frame at the run-up speed, so the exact target may
    // be skipped; hence at or past it, not equal.
    if (seeking_ && r->step() >= seekStep) {
        seeking_ = false;
        seekStep = -1;
        ApplyTimeScale();
    }
    // Counts from the run's controlStep: with steps of 0.02 s and a controlStep of 50, step 250
    // reads 200 x 0.02 = 4.00 s.
    if (clock) clock->text = (Seconds(float(r->step() - run->controlStep) * run->stepSeconds));
    // Nothing to drive while watching: no pedals, no pause and restart, no keys hint.
    if (engine::PlayerCanvas* canvas = engine::DrivingControls::Current().canvas()) {
        // Repeated each frame, so it also holds if the canvas turns up late or something shows its
        // buttons again.
        canvas->SetControllerButtonsVisible(false);
        canvas->SetTopButtonsVisible(false);
    }
    if (auto* hint = engine::FindFirstObjectByType<game::KeysHint>())
        hint->gameObject().SetActive(false);
    // The run's own end screens belong to the run as it was played, not to watching it (once
    // the recorder has seen the result they stand for).
    if (game::UIManager* ui = game::UIManager::Instance.Get(); ui && r->finished()) {
        // Keeps checking after the finish, since a popup may open some frames later than the
        // recorder's result.
        for (engine::GameObject* popup : {ui->popupWin.Get(), ui->popupLose.Get()})
            if (popup && popup->activeSelf()) popup->SetActive(false);
    }
    if (r->finished() && !ended_) {
        ended_ = true;
        if (endPanel) endPanel->SetActive(true);
    }
}

// Runs after the frame's Update calls and overrides the eye's own pose only; the rig above it is
// not touched.
void ReplayViewer::LateUpdate() {
    engine::Transform* eye = Eye();
    engine::CarController* car = engine::VehicleSystem::Current().playerCar();
    if (!eye || !car) return;
    // Taken on the first frame that has both an eye and a car, before another view has moved the
    // eye. A later copy would lose the pose that the chase view returns to.
    if (!eyeSaved_) {
        eyeLocal_ = eye->localPosition();
        eyeLocalRot_ = eye->localRotation();
        eyeSaved_ = true;
    }
    Vec3 target = car->transform().position() + Vec3(0, 0.8f, 0);
    switch (view_) {
        case View::Chase:
            eye->SetLocalPosition(eyeLocal_);
            eye->SetLocalRotation(eyeLocalRot_);
            return;
        case View::Orbit: {
            // Unscaled time keeps the camera circling while the replay is paused. At 20 degrees a
            // second, a full turn takes 18 s.
            orbitYaw_ += engine::Time::unscaledDeltaTime() * 20;
            float a = orbitYaw_ * engine::math::Deg2Rad;
            Vec3 at = target + Vec3(std::sin(a) * 9, 3.5f, std::cos(a) * 9);
            eye->SetPositionAndRotation(at, engine::math::LookRotation(target - at, Vec3(0, 1, 0)));
            return;
        }
        case View::Trackside: {
            if (trackside_.empty()) return;
            const Vec3* best = &trackside_[0];
            // Picks the camera nearest the car anew each frame, so the view cuts to the next one
            // about halfway between them. On a tie the earlier camera stays.
            for (const Vec3& p : trackside_)
                if (glm::length(p - target) < glm::length(*best - target)) best = &p;
            eye->SetPositionAndRotation(*best,
                                        engine::math::LookRotation(target - *best, Vec3(0, 1, 0)));
            return;
        }
    }
}

// Covers every way out of the scene: a pause left at 0 or a run-up speed would otherwise carry
// over into whatever loads next.
void ReplayViewer::OnDestroy() {
    engine::Time::SetTimeScale(1);
}

void BuildReplayViewer() {
    if (!game::Replay::active()) return;
    engine::GameObject* root = engine::GameObject::Create("ReplayUI");
    root->AddComponent<engine::RectTransform>();
    // Above the other interface canvases, screen messages at 2000 included, so the bar can be used
    // over them.
    root->AddComponent<engine::Canvas>()->sortingOrder = 2500;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    auto* viewer = root->AddComponent<ReplayViewer>();
    engine::Ref<ReplayViewer> self(viewer);
    engine::Transform& canvas = root->transform();

    engine::RectTransform* bar = At("Bar", canvas, {0.5f, 1}, {0, -86}, {1780, 136});
    Panel(bar, kSheet);
    viewer->bar = &bar->gameObject();
    // The bar is laid out for a wide window; on an upright one it shrinks to the width.
    auto* fit = bar->gameObject().AddComponent<game::PortraitFit>();
    fit->minScale = 0.3f;
    fit->maxScale = 1;
    viewer->title = Write(At("Title", bar->transform(), {0, 0.5f}, {30, 30}, {360, 50}, {0, 0.5f}),
                          "REPLAY", 34, kText, engine::Text::Alignment::MiddleLeft);
    viewer->result =
        Write(At("Result", bar->transform(), {0, 0.5f}, {390, 30}, {330, 50}, {0, 0.5f}), "", 30,
              kMuted, engine::Text::Alignment::MiddleLeft);
    viewer->clock = Write(At("Clock", bar->transform(), {0, 0.5f}, {30, -28}, {300, 50}, {0, 0.5f}),
                          "0.00 s", 34, kMuted, engine::Text::Alignment::MiddleLeft);
    viewer->status =
        Write(At("Status", bar->transform(), {0, 0.5f}, {340, -28}, {380, 50}, {0, 0.5f}), "", 30,
              kGold, engine::Text::Alignment::MiddleLeft);
    struct Control {
        const char* name;
        const char* label;
        float x, width;
        std::function<void()> act;
    };
    // One row of buttons, placed by x from the bar's left edge. The gap between 950 and 1150 is
    // for the speed label at 1050, so move those three together.
    const Control controls[] = {
        {"ButtonPause", "II", 780, 150,
         [self] {
             if (self) self->TogglePause();
         }},
        {"ButtonSlower", "-", 950, 90,
         [self] {
             if (self) self->SetSpeed(ReplayViewer::speedIndex - 1);
         }},
        {"ButtonFaster", "+", 1150, 90,
         [self] {
             if (self) self->SetSpeed(ReplayViewer::speedIndex + 1);
         }},
        {"ButtonBack", "-5 s", 1290, 150,
         [self] {
             if (self) self->JumpBack();
         }},
        {"ButtonCamera", "", 1510, 250,
         [self] {
             if (self) self->NextView();
         }},
        {"ButtonDone", "DONE", 1700, 120,
         [self] {
             if (self) self->Done();
         }},
    };
    for (const Control& c : controls) {
        // The colour test on x picks out DONE alone, at 1700; another button placed beyond 1600
        // would turn grey too.
        engine::Button* b =
            MakeButton(c.name, bar->transform(), {0, 0.5f}, {c.x, 0}, {c.width, 96},
                       ButtonStyle::Flat(c.x > 1600 ? kSteel : kBlue), c.label, 30, c.act);
        // This button is made without text and given a label of its own, which the viewer keeps so
        // that NextView can rewrite it.
        if (std::string(c.name) == "ButtonCamera")
            viewer->viewLabel = ButtonLabel(*b, ButtonStyle::Flat(kBlue), "CAMERA: CHASE", 26);
    }
    viewer->speedLabel =
        Write(At("Speed", bar->transform(), {0, 0.5f}, {1050, 0}, {100, 60}), "\u00d71", 34, kText);

    engine::RectTransform* end = At("ReplayEnd", canvas, {0.5f, 0.5f}, {0, 0}, {760, 330});
    Card(end, kCard);
    Write(At("Title", end->transform(), {0.5f, 1}, {0, -70}, {700, 70}), "REPLAY ENDED", 52, kText);
    MakeButton("ButtonWatchAgain", end->transform(), {0.5f, 0}, {-180, 90}, {320, 110},
               ButtonStyle::Raised(kBlue).Keys(Shortcut::Confirm), "WATCH AGAIN", 36, [self] {
                   if (self) self->WatchAgain();
               });
    MakeButton("ButtonReplayDone", end->transform(), {0.5f, 0}, {180, 90}, {320, 110},
               ButtonStyle::Raised(kSteel).Keys(Shortcut::Back), "DONE", 36, [self] {
                   if (self) self->Done();
               });
    viewer->endPanel = &end->gameObject();
    // Hidden until Update sees the recorder finish.
    end->gameObject().SetActive(false);
}

// Does nothing when there is no recorder or no recorded input to play. The replay has to be
// started before the scene loads, because BuildReplayViewer checks for it while the scene is being
// built.
void ReplayLastRun() {
    const game::RunRecorder* r = game::RunRecorder::Instance.Get();
    if (!r || r->run().inputs.empty()) return;
    ReplayViewer::seekStep = -1;
    game::Replay::Start(r->run());
    LoadPlay();
}

// Both popups must already exist. The buttons need no viewer, as ReplayLastRun finds the recorder
// itself when clicked.
void AttachReplayButtons(engine::Transform& winPopup, engine::Transform& losePopup) {
    for (engine::Transform* popup : {&winPopup, &losePopup})
        MakeButton("ButtonReplay", *popup, {1, 1}, {-200, -110}, {300, 110},
                   ButtonStyle::Raised(kBlue), "REPLAY", 40, [] { ReplayLastRun(); });
}

}  // namespace scenes::play
