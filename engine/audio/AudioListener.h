#pragma once
// The global listener: one volume applied on top of every sound the game plays.
namespace engine {

class AudioListener {
public:
    static float volume;  // 0..1
};

}  // namespace engine
