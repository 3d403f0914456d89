/*
 * Forwards a component's playback calls to the engine's mixer, keeping only an integer voice id
 * between calls. Play stores the id that Stop, Pause, time and Update hand back later; -1 means
 * there is no main voice. Without a current engine there is no mixer, and the queries return
 * neutral defaults.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
AudioSystem* Mixer() {
    Engine* e = Engine::TryCurrent();
    return e ? &e->System<AudioSystem>() : nullptr;
}
}  // namespace

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
    AudioSystem* m = Mixer();
    if (!m) return;
    // Without this a looping voice would play on with its id lost.
    if (voice_ >= 0) m->Stop(voice_);
    voice_ = m->Play(clip, mute ? 0 : volume, pitch, loop, group);
}

void AudioSource::Stop() {
    if (AudioSystem* m = Mixer(); m && voice_ >= 0) m->Stop(voice_);
    voice_ = -1;
}

void AudioSource::Pause() {
    if (AudioSystem* m = Mixer(); m && voice_ >= 0) m->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* m = Mixer(); m && voice_ >= 0) m->SetPaused(voice_, false);
}

bool AudioSource::isPlaying() const {
    AudioSystem* m = Mixer();
    // A voice that ran out leaves its old id here; the mixer no longer finds it and answers false.
    return m && voice_ >= 0 && m->IsPlaying(voice_);
}

void AudioSource::Update() {
    // Volume and pitch follow the fields while the clip plays.
    if (AudioSystem* m = Mixer(); m && voice_ >= 0) {
        // Mute is sent as zero volume, so the voice keeps advancing in silence.
        m->SetVolume(voice_, mute ? 0 : volume);
        m->SetPitch(voice_, pitch);
    }
}

void AudioSource::PlayOneShot(const AudioClipPtr& shot, float volumeScale) {
    // The returned id is dropped, so Stop, Pause and later volume changes do not reach a one-shot.
    if (AudioSystem* m = Mixer())
        m->Play(shot, mute ? 0 : volume * volumeScale, pitch, false, group);
}

float AudioSource::time() const {
    AudioSystem* m = Mixer();
    return m && voice_ >= 0 ? m->Position(voice_) : 0;
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

float AudioListener::volume() {
    AudioSystem* m = Mixer();
    return m ? m->masterVolume.load() : 1.0f;
}
void AudioListener::SetVolume(float v) {
    if (AudioSystem* m = Mixer()) m->masterVolume = std::clamp(v, 0.0f, 1.0f);
}
bool AudioListener::pause() {
    AudioSystem* m = Mixer();
    return m && m->masterPaused;
}
void AudioListener::SetPause(bool paused) {
    if (AudioSystem* m = Mixer()) m->masterPaused = paused;
}

}  // namespace engine
