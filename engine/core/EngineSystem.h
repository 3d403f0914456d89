#pragma once

namespace engine {

// A platform service stepped by the frame loop (physics, tweens, rendering, input, ...).
// Systems run in ascending `order` within each phase.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual int Order() const { return 0; }
    virtual void BeginFrame() {}             // before anything else of the frame
    virtual void FixedStep(float /*dt*/) {}  // after the components' FixedUpdate
    virtual void AfterUpdate() {}            // after Update and routines
    virtual void AfterLateUpdate() {}        // after LateUpdate
    virtual void Render() {}
    virtual void EndOfFrame() {}  // after destruction and scene loads
    virtual void BeforeSceneUnload() {}
};

}  // namespace engine
