#pragma once
// The ghost of the player's best run of this level in this car: a see-through car that drives
// the run's path beside the player's, with nothing to collide with, started when the player
// gets the car. At each checkpoint the player passes, the time against the ghost shows for a
// moment ("-0.42" ahead, "+0.31" behind). Ghosts can be turned off in the settings.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/replay/RunRecord.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace scenes::play {

class GhostRun : public engine::Component {
  public:
    // The run followed, and the text that shows the split differences.
    std::optional<game::RunRecord> best;
    engine::Ref<engine::GameObject> car;
    engine::Ref<engine::Text> split;
    engine::Ref<engine::Transform> hud;  // where the split differences show

    // "-0.42" / "+0.31": the player's time to a checkpoint against the ghost's.
    static std::string SplitText(float seconds);

    void Start() override;
    void Update() override;

  private:
    size_t splitsShown_ = 0;
    float splitUntil_ = 0;
};

// Adds the ghost to the play scene when the player has a best run of this level in this car
// that still plays (same build, same level file) and ghosts are on; nothing otherwise.
void BuildGhostRun(engine::Transform& hud);

}  // namespace scenes::play
