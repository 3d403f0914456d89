/*
 * Fills the record part of a level entry from the level's record, or hides the badge when there is
 * no win; unset parts are skipped.
 */
#include "game/menu/TrackUIController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/session/LevelRecords.h"

namespace game {

void TrackUIController::ShowRecord(const LevelRecord& record) {
    if (goRecord) goRecord->SetActive(record.won());
    if (!record.won()) return;
    if (imageMedal) imageMedal->color = MedalColor(record.bestMedal());
    if (textBestTime) textBestTime->text = RunTime(record.bestTime);
}

}  // namespace game
