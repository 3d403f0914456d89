#pragma once
// The drawing backend behind RenderSystem: OpenGL 3.3 core in a window or offscreen, or a
// null device that draws nothing. GL types never leave the GL device's source file.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Material.h"

namespace engine {

class Texture;
class RenderTexture;
struct UiDrawList;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshUploads = 0;
    int textureUploads = 0;
    void Reset() { *this = {}; }
};

// Per-view values every shader sees.
struct ViewUniforms {
    Mat4 view{1}, projection{1};
    Vec3 cameraPosition{0};
    Vec3 lightDirection{0, -1, 0};  // the direction light travels
    Color lightColor = Color::White();
    Color ambient = Color(0.3f, 0.3f, 0.35f);
    bool shadows = false;
    Mat4 shadowMatrix{1};
    float time = 0;
    bool fog = false;
    Color fogColor;
    float fogDensity = 0;
};

struct ParticleVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;
    virtual bool isNull() const = 0;

    // The window's drawable size; the frame is rendered at that size times `resolutionScale`
    // for the 3D scene (with `msaa` samples per pixel) and at full size for the interface.
    virtual void BeginFrame(int width, int height, float resolutionScale, int msaa) = 0;
    // Draw into `target` (null: the frame) within `viewport` pixels.
    virtual void SetTarget(RenderTexture* target, const Rect& viewport) = 0;
    virtual void Clear(bool color, bool depth, const Color& c) = 0;
    virtual void DrawMesh(const Mesh& mesh, int submesh, const Material& material,
                          const PropertySet& properties, const Mat4& model,
                          const ViewUniforms& view) = 0;
    virtual void DrawSky(const Material& material, const ViewUniforms& view) = 0;
    virtual void DrawParticles(const std::vector<ParticleVertex>& quads, const Texture* texture,
                               bool additive, const ViewUniforms& view) = 0;
    // Shadow pass: the caller renders casters between Begin and End.
    virtual bool BeginShadowPass(int size) = 0;
    virtual void DrawShadowCaster(const Mesh& mesh, const Mat4& model,
                                  const Mat4& lightViewProj) = 0;
    virtual void EndShadowPass() = 0;
    // Interface triangles in frame pixels, drawn over the scene at full resolution.
    virtual void DrawUi(const UiDrawList& list) = 0;
    // Keeps a copy of the frame as drawn so far under `key` (what lies under a full-screen
    // veil); false when the device cannot.
    virtual bool KeepBackdrop(uint64_t /*key*/) { return false; }
    // Puts the copy kept under `key` in the frame instead of drawing it again; false when
    // there is none of that key at this frame's size (the caller then draws as usual).
    virtual bool DrawKeptBackdrop(uint64_t /*key*/) { return false; }
    virtual void Blit(const Texture& source, RenderTexture* dest, const Material* material) = 0;
    // Reads pixels of `source` (null: the frame) bottom row first into RGBA8. The frame reads
    // back until it is presented; after that only while frames are kept (SetKeepFrames).
    virtual bool ReadPixels(RenderTexture* source, const Rect& rect,
                            std::vector<uint8_t>& rgba) = 0;
    // Keeps every finished frame in a copy of its own, so that it still reads back once the
    // window has shown it (a screenshot on exit). Off, the frame is drawn straight into the
    // window's back buffer, which saves copying every pixel once more a frame.
    virtual void SetKeepFrames(bool /*keep*/) {}
    // Finishes the frame in the window's back buffer.
    virtual void EndFrame() = 0;

    RenderStats stats;
};

std::unique_ptr<RenderDevice> CreateNullDevice();
// Needs a current GL 3.3 core context; null (with a log line) if it cannot start.
std::unique_ptr<RenderDevice> CreateGlDevice();

}  // namespace engine
