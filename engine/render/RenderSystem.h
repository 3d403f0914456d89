#pragma once
// Draws every frame: each enabled camera in ascending depth (sky, opaque meshes, particles),
// then the interface draw list over the top. Submit the interface with DrawUi before this
// system's Render (systems with Order() < 1000 run first).
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class Camera;

class RenderSystem : public EngineSystem, public UiDrawSink {
  public:
    RenderSystem();  // the null device: draws nothing
    explicit RenderSystem(RenderDevice* device);
    ~RenderSystem() override;

    int Order() const override { return 1000; }
    void Render() override;
    // Queues an interface list for this frame; several lists draw in submission order.
    void DrawUi(const UiDrawList& list) override;
    bool WantsUi() const override;

    // Renders one camera now into its target (Camera::Render uses this).
    void RenderCamera(Camera& camera);

    RenderDevice& device() { return *device_; }
    bool isNull() const { return device_->isNull(); }
    // Counters of the last frame.
    const RenderStats& stats() const { return lastStats_; }

    // The 3D resolution scale of the current quality level: 0.5 (an even upscale, with about two
    // thirds of the pixels of 0.6 for a software renderer to fill), 0.85, 1.
    static float QualityResolutionScale();
    static bool QualityShadows();  // only at the highest level
    static int QualityMsaa();      // samples per pixel: 4 at the highest level, else 1

    // The running engine's render system, if one is installed.
    static RenderSystem* Current();

  private:
    void DrawCamera(Camera& camera, bool toScreen);
    ViewUniforms MakeView(Camera& camera) const;

    std::unique_ptr<RenderDevice> nullDevice_;
    RenderDevice* device_ = nullptr;
    // Every list submitted this frame, drawn in order. Slots are kept from frame to frame, and
    // a list whose version a slot already holds is not copied again.
    std::vector<UiDrawList> ui_;
    size_t uiCount_ = 0;
    RenderStats lastStats_;
};

}  // namespace engine
