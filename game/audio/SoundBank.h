#pragma once
// The game's sounds, synthesised in code the first time each is asked for and shared after
// that (voices only read a clip's samples). Loops are whole numbers of their cycles, so they
// repeat without a click.
#include "engine/audio/AudioClip.h"

namespace game::sound {

// The engine in two layers, both at a 50 Hz crank note that the car's pitch scales: a smooth
// idle layer and a rough one for the engine under load.
const engine::AudioClipPtr& EngineIdle();
const engine::AudioClipPtr& EngineLoad();
// Loops: tyres sliding, air rushing past at speed.
const engine::AudioClipPtr& TyreScreech();
const engine::AudioClipPtr& Wind();
// One-shots.
const engine::AudioClipPtr& Impact();
const engine::AudioClipPtr& LandingThump();
const engine::AudioClipPtr& Splash();
const engine::AudioClipPtr& WinJingle();
const engine::AudioClipPtr& LoseSting();
// A bright rising fanfare for a new best on the level-complete screen.
const engine::AudioClipPtr& NewBestFanfare();
// The in-play music loop: sixteen bars at 128 beats a minute in E minor. It takes a while to
// make, so it is made on a worker thread; null until it is ready.
engine::AudioClipPtr PlayMusicIfReady();
// Blocks until the music is made (tests, tools).
engine::AudioClipPtr PlayMusic();

}  // namespace game::sound
