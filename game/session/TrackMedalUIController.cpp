/*
 * Takes a finished win, works out its medal, and shows both on a card that fades in. Enabling the
 * object starts the flow: OnEnable gets the result through TakeWin, then hands it to Present,
 * which fills the texts, starts the fade and celebrates if the update calls for it. Present can
 * also be called directly with a result, and then no win is taken. The stored update_ marks that a
 * result exists, so enabling again replays the card without touching the records.
 */
#include "game/session/TrackMedalUIController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/PlayAudio.h"
#include "game/profile/UserData.h"
#include "game/replay/Replay.h"
#include "game/replay/RunRecorder.h"
#include "game/session/GameManager.h"
#include "game/session/TrackLevel.h"

namespace game {

void TrackMedalUIController::OnEnable() {
    // The screen may be shown again while it arrives; the win is taken only the first time.
    if (!update_ && !TakeWin()) {
        // With no won run, game manager or profile there is nothing to show, so the card switches
        // itself off.
        gameObject().SetActive(false);
        return;
    }
    Present(*update_, times_, seconds_);
}

void TrackMedalUIController::Present(const RecordUpdate& update, const MedalTimes& times,
                                     float seconds) {
    // Stored before the object is activated: OnEnable then finds update_ set and skips TakeWin,
    // which would otherwise replace the given result.
    update_ = update;
    times_ = times;
    seconds_ = seconds;
    if (!gameObject().activeSelf()) {
        gameObject().SetActive(true);  // runs OnEnable, which comes back here
        return;
    }
    Fill();
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        // Ends a fade left from an earlier showing, so that two fades do not drive the same alpha.
        engine::Tweens::Kill(group);
        group->alpha = 0;
        engine::DOFade(*group, 1, 0.45f).SetDelay(arriveDelay);
    }
    if (update_->Celebrated()) Celebrate();
}

bool TrackMedalUIController::TakeWin() {
    const RunRecorder* recorder = RunRecorder::Instance.Get();
    const GameManager* gm = GameManager::Instance.Get();
    if (!recorder || recorder->run().outcome != RunOutcome::Won || !gm || !UserData::current)
        return false;
    // If the level carries no reward data, times_ keeps the values it already had.
    if (engine::GameObject* level = gm->levelInstance.Get())
        if (const auto* data = level->GetComponent<TrackCommonData>())
            times_ = {data->timeGold, data->timeSilver, data->timeAuthor};
    seconds_ = recorder->run().resultSeconds();
    const UserData& user = *UserData::current;
    if (Replay::active()) {
        // A playback shows the run against the records without adding to them.
        RecordUpdate shown;
        // The same stored records stand on both sides, so a playback shows no change between
        // before and after.
        shown.before = shown.after =
            LevelRecords::Get(user.currentModeSelected, user.currentTrackSelected);
        shown.medal = MedalFor(times_, seconds_);
        update_ = shown;
        return true;
    }
    update_ = LevelRecords::TakeWin(user.currentModeSelected, user.currentTrackSelected, times_,
                                    seconds_, gm->stuntScore);
    return true;
}

void TrackMedalUIController::Fill() {
    const RecordUpdate& u = *update_;
    if (textTime) textTime->text = RunTime(seconds_);
    // A level without a recorded win has no best time yet, so the run's own time stands in.
    if (textBest) textBest->text = RunTime(u.after.won() ? u.after.bestTime : seconds_);
    if (textMedal) textMedal->text = MedalLabel(u.medal);
    if (imageMedal) imageMedal->color = MedalColor(u.medal);
    std::optional<MedalStep> next = NextMedal(times_, u.medal);
    if (textNextCaption)
        textNextCaption->text =
            next ? std::string("NEXT: ") + MedalLabel(next->medal) : std::string("TOP MEDAL!");
    if (textNext) {
        textNext->gameObject().SetActive(bool(next));
        // The author's time is to be beaten, not equalled: "< 17.28" beside a run of 17.28.
        if (next)
            textNext->text = (next->medal == Medal::Author ? "< " : "") + RunTime(next->seconds);
    }
    // Hidden on every fill, so a banner from an earlier result does not stay up; Celebrate, which
    // runs later, shows it again.
    if (goNewBest) goNewBest->SetActive(false);
}

void TrackMedalUIController::Celebrate() {
    // Counted even when no banner is set; the fanfare, however, hangs on the banner's tween and is
    // skipped without one.
    ++celebrations_;
    engine::GameObject* banner = goNewBest.Get();
    if (!banner) return;
    banner->SetActive(true);
    engine::Transform& t = banner->transform();
    // The pulse started below loops without end, so it has to be stopped before the banner grows
    // from zero again.
    engine::Tweens::Kill(&t);
    t.SetLocalScale(engine::Vec3(0));
    // The callbacks run after a delay, when the screen may be gone, so each checks this reference
    // first.
    engine::Ref<TrackMedalUIController> self(this);
    engine::DOScale(t, 1, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(celebrateDelay)
        .OnStart([self] {
            if (!self) return;
            if (auto* audio = engine::FindFirstObjectByType<PlayAudio>()) audio->PlayNewBest();
        })
        .OnComplete([self] {
            if (!self || !self->goNewBest) return;
            // A slow pulse while the screen stays.
            engine::DOScale(self->goNewBest->transform(), 1.08f, 0.6f)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
        });
}

}  // namespace game
