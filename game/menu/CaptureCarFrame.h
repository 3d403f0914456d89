#pragma once
// Authoring tool of the garage room ("--scene capture"): renders its capture camera into a
// texture and writes PNG pictures, one per garage car (Space) or one per press (A, level
// pictures named Track_1, Track_2, ...). Files go to <data folder>/capture only, named from
// sanitised ids.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class Material;
class RenderTexture;
}  // namespace engine

namespace game {

class GarageController;

class CaptureCarFrame : public engine::Component {
  public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<GarageController> garageController;
    std::shared_ptr<engine::RenderTexture> renderTexture;
    std::shared_ptr<engine::RenderTexture> finalTexture;
    std::shared_ptr<engine::Material> blitMaterial;
    int32_t trackID = 1;
    int width = 512, height = 320;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Capture(const std::string& fileName);
    void SaveTexture(engine::RenderTexture& rt, const std::string& fileName);
    // Where a picture of that name is written.
    static std::string PathFor(const std::string& fileName);

  private:
    engine::Routine CarSweep();
};

}  // namespace game
