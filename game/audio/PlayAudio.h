#pragma once
// The play scene's sound director: music in play, a jingle at the win and a sting at a fall,
// the player's car given its sounds as it spawns, and the pause: while the game's clock stands
// still (pause screen, a full-screen ad) the effects hold and the music drops, and the
// interface goes on clicking.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class PlayAudio : public engine::Component {
  public:
    // Music is never heard headless, so it is not made there unless asked for (tests).
    bool musicWhenHeadless = false;
    float pausedMusicShare = 0.35f;

    int jingles = 0;
    int stings = 0;
    int fanfares = 0;
    // The fanfare of a new best on the level-complete screen.
    void PlayNewBest();
    bool musicPlaying() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void FollowPlayerCar();

    engine::Ref<engine::AudioSource> music_, stingers_;
    engine::Ref<engine::GameObject> car_;
    bool seaKnown_ = false;
    bool wonSounded_ = false;
    bool loseShown_ = false;
};

}  // namespace game
