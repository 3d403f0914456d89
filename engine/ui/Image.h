#pragma once
// A sprite (or plain colour) drawn as a simple, nine-sliced, tiled or partly filled quad.
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 the corner
    // 0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right; Radial180 the edge 0 bottom,
    // 1 left, 2 top, 3 right; Radial360 the start 0 bottom, 1 right, 2 top, 3 left.

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;  // 0..1, used by the filled type
    bool fillClockwise = true;
    bool fillCenter = true;  // sliced: draw the middle cell
    bool preserveAspect = false;

    TexturePtr mainTexture() const override;
    // Size of the sprite in pixels (0 without one); SetNativeSize sizes the element to it.
    Vec2 spriteSize() const;
    void SetNativeSize();

  protected:
    void OnPopulateMesh(UiMesh& mesh) override;
    bool AppendGeometryKey(std::vector<uint8_t>& key) const override;

  private:
    void AddSliced(UiMesh& mesh, const Rect& r, const Vec2& uvMin, const Vec2& uvMax) const;
    void AddFilled(UiMesh& mesh, const Rect& r, const Vec2& uvMin, const Vec2& uvMax) const;
    void AddTiled(UiMesh& mesh, const Rect& r, const Vec2& uvMin, const Vec2& uvMax) const;
};

}  // namespace engine
