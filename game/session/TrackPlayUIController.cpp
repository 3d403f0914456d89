/*
 * Drives the in-play display: callers push the reset count, checkpoint notices and trick names in,
 * while Update pulls the run time from the recorder each frame. The two notices work alike: each
 * kills its running sequence, starts again from transparent, and switches its group off once faded
 * out. The reset count is kept here because it also decides whether the back button may be shown.
 */
#include "game/session/TrackPlayUIController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/replay/RunRecorder.h"
#include "game/session/Medals.h"

namespace game {

void TrackPlayUIController::Pause() {
    if (OnPause) OnPause();
}

void TrackPlayUIController::Replay() {
    if (OnReplay) OnReplay();
}

void TrackPlayUIController::Show() {
    SetActive(true);
    if (!canvasGroup) return;
    engine::Tweens::Kill(canvasGroup.Get());
    canvasGroup->alpha = 0;
    engine::DOFade(*canvasGroup, 1, 0.35f);
}

void TrackPlayUIController::Update() {
    // The recorder counts fixed steps, so the timer agrees with the result's time to the step.
    if (!textTimer) return;
    const RunRecorder* recorder = RunRecorder::Instance.Get();
    // Without a recorder the timer shows zero.
    std::string shown = RunTime(recorder ? recorder->elapsedSeconds() : 0);
    // Written only when the formatted time differs, so the text is left alone on frames that would
    // show the same string.
    if (textTimer->text != shown) textTimer->text = shown;
}

void TrackPlayUIController::SetResetRemainingCount(int32_t count) {
    resetRemainingCount = count;
    // With no resets left, or a negative count, both the badge and the button disappear.
    if (count <= 0) {
        if (textResetCount) textResetCount->gameObject().SetActive(false);
        if (backButton) backButton->SetActive(false);
        return;
    }
    if (textResetCount) {
        textResetCount->gameObject().SetActive(true);
        textResetCount->text = "x" + std::to_string(count);
    }
    // Any positive count shows the button again, even if it was switched off earlier.
    SetBackButtonEnabled(true);
}

void TrackPlayUIController::SetBackButtonEnabled(bool flag) {
    // The flag alone is not enough: with a count of 0, passing true still hides the button.
    if (backButton) backButton->SetActive(flag && resetRemainingCount > 0);
}

void TrackPlayUIController::ShowCheckPointNotification() {
    // An older sequence left running would fade the new notice and switch its group off too early.
    if (showCheckPointTween.IsActive()) showCheckPointTween.Kill();
    showCheckPointTween = {};
    engine::CanvasGroup* group = checkPointCanvasGroup.Get();
    if (!group) return;
    group->gameObject().SetActive(true);
    group->alpha = 0;
    engine::Ref<engine::CanvasGroup> notice(group);
    auto sequence = engine::Tweens::Sequence();
    // The notice lasts 0.2 + 0.5 + 0.2 = 0.9 seconds in all.
    sequence.Append(engine::DOFade(*group, 1, 0.2f))
        .AppendInterval(0.5f)
        .Append(engine::DOFade(*group, 0, 0.2f).OnComplete([notice] {
            if (notice) notice->gameObject().SetActive(false);
        }));
    // Makes the group the sequence's target, so the whole sequence can be killed through it.
    sequence.SetTarget(group);
    showCheckPointTween = sequence;
}

void TrackPlayUIController::ShowTrickPopup(const std::vector<std::string>& lines) {
    if (showTrickTween.IsActive()) showTrickTween.Kill();
    showTrickTween = {};
    engine::CanvasGroup* group = trickCanvasGroup.Get();
    if (!group) return;
    // Walks the text rows, not the tricks: with three rows and two tricks the third row is hidden,
    // and tricks beyond the last row are dropped.
    for (size_t i = 0; i < trickLines.size(); ++i) {
        engine::Text* line = trickLines[i].Get();
        if (!line) continue;
        line->gameObject().SetActive(i < lines.size());
        if (i < lines.size()) line->text = lines[i];
    }
    group->gameObject().SetActive(true);
    group->alpha = 0;
    engine::Ref<engine::CanvasGroup> popup(group);
    auto sequence = engine::Tweens::Sequence();
    // Stays up longer than the checkpoint notice, 0.15 + 1.4 + 0.35 = 1.9 seconds, leaving time to
    // read several lines.
    sequence.Append(engine::DOFade(*group, 1, 0.15f))
        .AppendInterval(1.4f)
        .Append(engine::DOFade(*group, 0, 0.35f).OnComplete([popup] {
            if (popup) popup->gameObject().SetActive(false);
        }));
    sequence.SetTarget(group);
    showTrickTween = sequence;
}

}  // namespace game
