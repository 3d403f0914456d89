#include "game/audio/PlayAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/audio/CarAudio.h"
#include "game/audio/SoundBank.h"
#include "game/profile/UserData.h"
#include "game/session/GameManager.h"
#include "game/session/TrackLevel.h"
#include "game/session/UIManager.h"

namespace game {

void PlayAudio::Awake() {
    engine::GameObject* m = engine::GameObject::Create("PlayMusic", &transform());
    music_ = m->AddComponent<engine::AudioSource>();
    music_->group = engine::AudioGroup::Music;
    music_->loop = true;
    engine::GameObject* s = engine::GameObject::Create("Stingers", &transform());
    stingers_ = s->AddComponent<engine::AudioSource>();
    // Ask for the music now so that it is ready by the end of the intro.
    if (engine::AudioSystem::Heard() || musicWhenHeadless) sound::PlayMusicIfReady();
}

void PlayAudio::PlayNewBest() {
    ++fanfares;
    if (stingers_) stingers_->PlayOneShot(sound::NewBestFanfare(), 0.9f);
}

bool PlayAudio::musicPlaying() const {
    return music_ && music_->isPlaying();
}

void PlayAudio::FollowPlayerCar() {
    engine::GameObject* car = engine::VehicleSystem::Current().playerObject();
    if (!car) return;
    CarAudio* audio = car->GetComponent<CarAudio>();
    if (!audio) audio = car->AddComponent<CarAudio>();
    if (car != car_.Get()) {
        car_ = car;
        seaKnown_ = false;
    }
    // The level may finish building after the car is placed.
    if (!seaKnown_)
        if (auto* level = engine::FindFirstObjectByType<TrackLevel>(); level && level->ocean) {
            audio->seaLevel = level->ocean->position().y;
            seaKnown_ = true;
        }
}

void PlayAudio::Update() {
    FollowPlayerCar();
    const bool frozen = engine::Time::timeScale() == 0;
    if (engine::AudioSystem* mixer = engine::AudioSystem::Current())
        mixer->SetGroupPaused(engine::AudioGroup::Effects, frozen);

    if (music_) {
        engine::AudioSystem* mixer = engine::AudioSystem::Current();
        // A recording runs in game time, however fast: it waits for the music a player would
        // have had by the end of the intro.
        const bool recording = mixer && mixer->recording();
        if (!music_->isPlaying() && (engine::AudioSystem::Heard() || musicWhenHeadless))
            if (auto clip = recording ? sound::PlayMusic() : sound::PlayMusicIfReady()) {
                music_->clip = clip;
                music_->Play();
            }
        float volume = UserData::current ? UserData::current->musicVolume : 1;
        music_->volume = 0.6f * volume * (frozen ? pausedMusicShare : 1);
    }

    GameManager* gm = GameManager::Instance.Get();
    // The win volume marks the end of the game: the jingle plays with the landing effects.
    if (gm && gm->isGameEnd && !wonSounded_) {
        wonSounded_ = true;
        ++jingles;
        if (stingers_) stingers_->PlayOneShot(sound::WinJingle(), 0.9f);
    }
    UIManager* ui = UIManager::Instance.Get();
    bool lose = ui && ui->IsLoseShown();
    if (lose && !loseShown_) {
        ++stings;
        if (stingers_) stingers_->PlayOneShot(sound::LoseSting(), 0.8f);
    }
    // A lost run is over: the car's engine, tyres and wind fall silent under the lose popup (a
    // splash or a hit already under way plays out), and come back if the run goes on.
    if (lose != loseShown_)
        if (engine::GameObject* car = car_.Get())
            for (engine::AudioSource* s : car->GetComponentsInChildren<engine::AudioSource>(true))
                if (s->loop) s->mute = lose;
    loseShown_ = lose;
}

void PlayAudio::OnDestroy() {
    // The menu must not inherit a held effects group.
    if (engine::AudioSystem* mixer = engine::AudioSystem::Current())
        mixer->SetGroupPaused(engine::AudioGroup::Effects, false);
}

}  // namespace game
