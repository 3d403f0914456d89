/*
 * Replays the best stored run as a tinted car model beside the live one and shows the time gap at
 * checkpoints. BuildGhostRun adds the component; Start loads the run, then builds the model and
 * the hidden split text; Update poses the model from the recorded steps. An early return from
 * Start leaves best empty, and Update does nothing without it.
 */
#include "scenes/play/GhostRun.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/CarCatalog.h"
#include "game/profile/UserData.h"
#include "game/replay/Replay.h"
#include "game/replay/RunFiles.h"
#include "game/replay/RunRecorder.h"
#include "game/session/GameManager.h"
#include "game/ui/kit/Kit.h"
#include "scenes/cars/CarFactory.h"

namespace scenes::play {

// A value under half a hundredth would print as 0.00, so it gets no sign. Otherwise the sign is
// chosen first and the number printed from its absolute value: -0.42 becomes the minus character
// followed by 0.42.
std::string GhostRun::SplitText(float seconds) {
    char buf[32];
    // A true minus sign, as on a timing screen.
    const char* sign = std::abs(seconds) < 0.005f ? "" : seconds < 0 ? "\u2212" : "+";
    std::snprintf(buf, sizeof buf, "%s%.2f", sign, double(std::abs(seconds)));
    return buf;
}

void GhostRun::Update() {
    const game::RunRecorder* live = game::RunRecorder::Instance.Get();
    engine::GameObject* ghost = car.Get();
    if (!best || !live || !ghost) return;
    const game::RunRecord& run = live->run();
    // The ghost waits on its start until the player drives, then keeps the same clock.
    float since = run.controlStep < 0 ? 0.0f : float(live->step() - run.controlStep);
    // Shifts the live run's elapsed steps onto the best run's count. If control came at step 230
    // live and at step 100 in the best run, live step 250 is 20 steps in, so the ghost takes its
    // pose for step 120.
    float step = float(std::max(best->controlStep, 0)) + since;
    bool over = best->resultStep >= 0 && step > float(best->resultStep);
    if (ghost->activeSelf() == over) ghost->SetActive(!over);
    if (!over)
        if (auto pose = best->PoseAt(step))
            ghost->transform().SetPositionAndRotation(pose->position, pose->rotation);

    if (run.splits.size() > splitsShown_ && splitsShown_ < best->splits.size()) {
        // Each side counts from its own control step, so a longer wait before the start does not
        // alter the gap. At 400 steps against 420, with steps of 0.02 s, the difference is -0.4:
        // the player is ahead and the text turns green.
        int mine = run.splits[splitsShown_] - run.controlStep;
        int theirs = best->splits[splitsShown_] - best->controlStep;
        float diff = float(mine - theirs) * best->stepSeconds;
        if (engine::Text* t = split.Get()) {
            t->text = SplitText(diff);
            t->color = diff <= 0 ? game::kit::kGreen : game::kit::kRed;
            t->gameObject().SetActive(true);
        }
        splitUntil_ = engine::Time::time() + 2.5f;
        // Jumps to the live count, so when two splits arrive in one frame only the first of them
        // is shown.
        splitsShown_ = run.splits.size();
    }
    if (engine::Text* t = split.Get();
        t && t->gameObject().activeSelf() && engine::Time::time() > splitUntil_)
        t->gameObject().SetActive(false);
}

void GhostRun::Start() {
    game::GameManager* gm = game::GameManager::Instance.Get();
    const auto& cars = game::CarCatalog::Game().cars;
    if (!gm || !game::UserData::current || gm->selectedVehicleIndex < 0 ||
        gm->selectedVehicleIndex >= int(cars.size()))
        return;
    const game::CarEntry& entry = cars[size_t(gm->selectedVehicleIndex)];
    const game::UserData& user = *game::UserData::current;
    std::string mode = user.currentModeSelected == game::GameMode::FallBreak ? "ramp" : "track";
    std::string error;
    // The selected track counts from 0 and one is added for the path, so index 0 looks up track 1.
    auto kept = game::RunFiles::Load(
        game::RunFiles::BestPath(mode, user.currentTrackSelected + 1, entry.id), error);
    if (!kept) return;  // no best run yet
    if (!game::RunFiles::Playable(*kept, error)) {
        engine::Log::Info("No ghost: " + error);
        return;
    }
    engine::Log::Info("Ghost: the best run of " + mode + " " +
                      std::to_string(user.currentTrackSelected + 1) + " in " + entry.id + ", " +
                      (kept->outcome == game::RunOutcome::Won ? "won in " : "lost at ") +
                      std::to_string(kept->resultSeconds()) + " s");
    // Set only once the run has loaded and passed Playable, because a filled best is what lets
    // Update go on. The log line above still reads kept, so the move has to follow it.
    best = std::move(kept);

    // A model without physics, every part in one see-through tint.
    engine::GameObject* model = engine::GameObject::Create("GhostCar", &transform());
    BuildCarModel(*model, entry);
    auto glass = std::make_shared<engine::Material>("Standard");
    glass->name = "Ghost";
    glass->SetColor("_Color", engine::Color(0.25f, 0.8f, 1.0f, 0.5f));
    glass->renderQueue = 3000;
    for (auto* r : model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // Every material slot shares the one tint, replacing what the model was built with.
        for (auto& m : r->materials) m = glass;
        r->castShadows = false;
    }
    car = model;

    if (engine::Transform* parent = hud.Get()) {
        engine::RectTransform* box =
            game::kit::At("GhostSplit", *parent, {0.5f, 1}, {0, -190}, {420, 90});
        engine::Text* text = game::kit::Write(box, "", 64, game::kit::kGreen);
        text->gameObject().SetActive(false);
        split = text;
    }
}

void BuildGhostRun(engine::Transform& hud) {
    if (game::Replay::active() || !game::Replay::ghostsEnabled()) return;
    auto* ghost = engine::GameObject::Create("GhostRun")->AddComponent<GhostRun>();
    // Start places the split text under hud, so this has to be set before Start runs.
    ghost->hud = &hud;
}

}  // namespace scenes::play
