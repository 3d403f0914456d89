#pragma once
// Plays clips on its object: one main voice (Play/Stop/loop, with pitch and volume that can
// change while it plays) and any number of overlapping one-shots.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
  public:
    AudioClipPtr clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed, > 0
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    AudioGroup group = AudioGroup::Effects;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Plays `clip` once over whatever is playing; `volumeScale` multiplies `volume`.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    // Seconds into the main voice.
    float time() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    int voice_ = -1;  // mixer voice of the main clip
};

// The global listener volume, 0..1 (the game's master volume).
class AudioListener : public Component {
  public:
    static float volume();
    static void SetVolume(float v);
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
