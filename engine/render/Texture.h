#pragma once
// Textures keep their RGBA8 pixels on the CPU and are uploaded to the GPU lazily, when a
// renderer first draws with them or after Apply(). Rows are stored bottom to top, so pixel
// (0, 0) is the lower-left corner and matches uv (0, 0). A texture that can make its pixels
// again (a file, a picture drawn in code) gives its CPU copy back once the GPU has it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

// A GPU-side object the active device created for a CPU resource; freed with it.
struct GpuHandle {
    unsigned id = 0;
    unsigned owner = 0;         // the device that made it; ids of a gone device are just forgotten
    uint64_t version = 0;       // the resource version that was uploaded
    float anisotropy = 0;       // the texture's sampling set for it (a mesh texture's)
    int width = 0, height = 0;  // the size uploaded
    bool alphaOnly = false;     // and its format: one channel
    void (*release)(unsigned id, unsigned owner) = nullptr;
    GpuHandle() = default;
    // A copied resource gets its own GPU object when it is first drawn.
    GpuHandle(const GpuHandle&) {}
    GpuHandle& operator=(const GpuHandle&) {
        Reset();
        return *this;
    }
    ~GpuHandle() { Reset(); }
    void Reset() {
        if (id && release) release(id, owner);
        id = 0;
        owner = 0;
        version = 0;
        anisotropy = 0;
    }
};

class Texture {
  public:
    Texture(int width, int height, const Color& fill = Color::Clear());
    virtual ~Texture() = default;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;
    bool mipmaps = true;
    // Shifts which mipmap is sampled: below 0 keeps a fine pattern sharper at a glancing view
    // (at the price of a little shimmer), for renderers without filtering along the view.
    float mipBias = 0;
    // Only alpha carries the picture (RGB is white): the GPU keeps the one channel, taken
    // from `alpha` when that is set (a byte a pixel, bottom row first), else from the pixels.
    bool alphaOnly = false;
    std::shared_ptr<const std::vector<uint8_t>> alpha;

    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA8, width * height * 4 bytes, bottom row first. Call Apply() after editing. A copy
    // given back after upload is made again first.
    std::vector<uint8_t>& pixels() {
        Restore();
        return pixels_;
    }
    const std::vector<uint8_t>& pixels() const {
        Restore();
        return pixels_;
    }
    Color GetPixel(int x, int y) const;  // clamped to the edges
    void SetPixel(int x, int y, const Color& c);
    void Fill(const Color& c);
    void Resize(int width, int height);
    // For a texture whose pixels `remake` makes: the new size, its pixels made only when a
    // reader wants them (without `remake`, the same as Resize).
    void ResizeReleased(int width, int height);
    // Marks the pixels changed so the GPU copy is refreshed.
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }
    // True for the stand-in of a file that could not be loaded.
    bool isPlaceholder = false;

    // Makes the pixels again, at the texture's size, for a texture nobody edits after it is
    // made (set by whoever makes it). With it the device frees the CPU copy after uploading.
    std::function<void(Texture&)> remake;
    // Frees the CPU copy when `remake` can bring it back; the device calls it after upload.
    void ReleasePixels() const;
    bool pixelsReleased() const { return released_; }

    // Encodes as PNG (top row first, as image files are). False with a log line on failure.
    bool SavePng(const std::string& path) const;
    std::vector<uint8_t> EncodeToPng() const;

    // A shared 4 x 4 opaque white texture.
    static const std::shared_ptr<Texture>& White();
    // A texture of `paint(u, v)` at each pixel's centre, u and v in [0, 1] from the bottom left.
    // Drawn in code, so drawn again should anything read it after the upload has freed it.
    static std::shared_ptr<Texture> Painted(int width, int height,
                                            std::function<Color(float u, float v)> paint);
    // A fresh magenta and black checker, the look of anything missing.
    static std::shared_ptr<Texture> MakePlaceholder();

    mutable GpuHandle gpu;  // owned by the render device

  private:
    void Restore() const {
        if (released_) RestoreNow();
    }
    void RestoreNow() const;
    int width_ = 0, height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    mutable bool released_ = false;
    uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

// Loads a PNG/JPG/... with SDL2_image (works headless). A missing or unreadable file gives the
// placeholder and one warning per path, never a crash. Loads of the same path share a texture.
TexturePtr LoadTexture(const std::string& path);

// A region of a texture drawn by interface images: `rect` in texture pixels, `border` the
// nine-slice insets in pixels (left, bottom, right, top), `pivot` normalised within the rect.
class Sprite {
  public:
    std::string name;
    TexturePtr texture;
    Rect rect;
    Vec4 border{0};
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    // Normalised uv corners of `rect` in the texture.
    Vec2 uvMin() const;
    Vec2 uvMax() const;
    bool isPlaceholder() const { return texture && texture->isPlaceholder; }

    // The whole texture when `rect` is empty.
    static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect = {},
                                          Vec2 pivot = {0.5f, 0.5f}, Vec4 border = Vec4(0));
};

using SpritePtr = std::shared_ptr<Sprite>;

// A sprite of a whole image file; the placeholder (and one warning) when missing.
SpritePtr LoadSprite(const std::string& path, Vec4 border = Vec4(0));

}  // namespace engine
