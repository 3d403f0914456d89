#pragma once
// The settings' volumes on the mixer. The sound volume sets the groups of the game's effects and
// of the interface, so it never touches the music (which has its own volume, on its sources),
// and the listener's master volume stays free for the ad break's mute.
namespace game::sound {

void ApplySoundVolume(float volume);

// A volume slider ticks at every tenth of its travel, so its new level is heard as it moves.
class SliderTicks {
  public:
    // Where the slider starts (no tick for it).
    void Reset(float value) { step_ = Step(value); }
    // True when `value` has crossed into another tenth.
    bool Moved(float value);

  private:
    static int Step(float value);
    int step_ = -1;
};

}  // namespace game::sound
