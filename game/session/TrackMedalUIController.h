#pragma once
// The times card of the level-complete screen: the run's time, the level's best, the medal
// the run won and the time of the next medal up. When the screen opens after a win it takes the
// run into the level's records (once; never for a playback), and a new best time, stunt score
// or medal is celebrated with a banner and a fanfare.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/session/LevelRecords.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class TrackMedalUIController : public engine::Component {
  public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> textTime;
    engine::Ref<engine::Text> textBest;
    engine::Ref<engine::Image> imageMedal;
    engine::Ref<engine::Text> textMedal;
    engine::Ref<engine::Text> textNextCaption;  // "NEXT: GOLD", or the top medal's word
    engine::Ref<engine::Text> textNext;         // its time
    engine::Ref<engine::GameObject> goNewBest;  // the banner
    float arriveDelay = 1.3f;
    float celebrateDelay = 1.8f;

    void OnEnable() override;
    // Shows a result on the card: the screen's own win, or one a showcase or a test gives.
    void Present(const RecordUpdate& update, const MedalTimes& times, float seconds);

    // What the shown win changed; nothing before a win was shown.
    const std::optional<RecordUpdate>& update() const { return update_; }
    int celebrations() const { return celebrations_; }

  private:
    bool TakeWin();
    void Fill();
    void Celebrate();

    std::optional<RecordUpdate> update_;
    MedalTimes times_;
    float seconds_ = 0;
    int celebrations_ = 0;
};

}  // namespace game
