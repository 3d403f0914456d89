#pragma once
// An off-screen colour target with a depth buffer. Cameras draw into it when it is their
// target; Texture::ReadPixels copies it back to the CPU.
#include "engine/render/Texture.h"

namespace engine {

class Material;

class RenderTexture : public Texture {
  public:
    RenderTexture(int width, int height, bool depth = true);
    ~RenderTexture() override;

    bool hasDepth() const { return depth_; }
    // GPU storage is made on first use; Release frees it (it is made again when needed).
    void Create() {}
    void Release();

    // The target that Clear and ReadPixels act on; null is the screen.
    static RenderTexture* active;

    mutable GpuHandle framebuffer;  // owned by the render device
    mutable GpuHandle depthBuffer;

  private:
    bool depth_;
};

// Immediate-mode helpers acting on RenderTexture::active.
class Graphics {
  public:
    // Clears the active target.
    static void Clear(bool color, bool depth, const Color& c = Color::Clear());
    // Copies `source` into `dest` (null: the screen), through `material` when given (its
    // shader reads `_MainTex`).
    static void Blit(const Texture& source, RenderTexture* dest,
                     const Material* material = nullptr);
    // Reads `source` (pixels of the active target) into `dest` at (x, y), then dest.Apply()
    // is up to the caller, as usual. Headless, the CPU copy of the target is read.
    static void ReadPixels(Texture& dest, const Rect& source, int x, int y);
};

}  // namespace engine
