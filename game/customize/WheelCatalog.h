#pragma once
// The rims and tyres a car can wear: low-poly models built in code, installed on a wheel
// mount as child 0 (rim, with its brake disc as child 0) and child 1 (tyre).
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

struct RimStyle {
    std::string id;
    std::string name;
    int spokes = 5;
    float spokeWidth = 0.16f;  // of the wheel radius
    float hub = 0.22f;         // hub radius, of the wheel radius
    bool split = false;        // pairs of thin spokes
    engine::Color color;
};

struct TireStyle {
    std::string id;
    std::string name;
    float widthScale = 1;   // of the mount's wheel width
    float profile = 0.32f;  // sidewall height, of the wheel radius
    engine::Color color;
    engine::Color stripe;  // a sidewall ring; alpha 0 for none
};

class WheelCatalog {
  public:
    static const std::vector<RimStyle>& Rims();
    static const std::vector<TireStyle>& Tires();
    // Index of an id, or 0 (the default model) for an unknown one.
    static int RimIndex(const std::string& id);
    static int TireIndex(const std::string& id);

    // Replace child 0 (rim) or child 1 (tyre) of a wheel mount with the model. The mount's
    // WheelVisual, when present, gives the radius and width; its side (sign of its local x)
    // decides which face of the wheel looks out.
    static engine::GameObject* InstallRim(engine::Transform& mount, int index);
    static engine::GameObject* InstallTire(engine::Transform& mount, int index);
    // The rim or tyre model currently on a mount; empty when it is not one of ours.
    static std::string InstalledId(const engine::Transform& mount, int child);

    // Puts catalogue model `index` at `child` (0 rim, 1 tyre) of a mount, or for -1 the car's
    // own model back. The car's own model is never destroyed: while a catalogue model is worn
    // it waits on the mount, hidden, so it can always be chosen again. Returns the model shown
    // (null when the mount has none).
    static engine::GameObject* Wear(engine::Transform& mount, int child, int index);
    // The model shown at `child`, not counting one that waits hidden.
    static engine::Transform* Shown(const engine::Transform& mount, int child);
    // True when the mount has a model of the car's own for `child`, shown or waiting.
    static bool HasOwn(const engine::Transform& mount, int child);
};

}  // namespace game
