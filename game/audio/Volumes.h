#pragma once
// The settings' volumes on the mixer. The sound volume sets the groups of the game's effects and
// of the interface, so it never touches the music (which has its own volume, on its sources),
// and the listener's master volume stays free for the ad break's mute.
namespace game::sound {

void ApplySoundVolume(float volume);

// A slider ticks (the interface click) at every tenth of its travel, so it is heard as it moves;
// the first value it is given is where it starts, without a tick.
class SliderTicks {
  public:
    void Reset(float value) { step_ = Step(value); }
    // True when `value` has crossed into another tenth.
    bool Moved(float value);
    // Moved, and the click played when it has.
    void Follow(float value);

  private:
    static int Step(float value);
    int step_ = -1;
};

}  // namespace game::sound
