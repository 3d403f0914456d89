#pragma once
// Mesh effects that come with the toolkit: a drop shadow, an outline (four shadows) and a
// two-colour gradient that recolours the vertices across the element.
#include "engine/ui/Graphic.h"

namespace engine {

class Shadow : public BaseMeshEffect {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    bool useGraphicAlpha = true;  // the copy fades with the graphic

    void ModifyMesh(UiMesh& mesh) override;
    bool AppendGeometryKey(std::vector<uint8_t>& key) const override;

  protected:
    // Appends a recoloured, offset copy of the first `count` vertices and their triangles,
    // drawn underneath the original.
    void AddCopies(UiMesh& mesh, const Vec2* offsets, int copies) const;
};

class Outline : public Shadow {
  public:
    void ModifyMesh(UiMesh& mesh) override;
};

class Gradient : public BaseMeshEffect {
  public:
    enum class Direction { Vertical, Horizontal };
    Direction direction = Direction::Vertical;
    Color colorFrom = Color::White();  // bottom (vertical) or left (horizontal)
    Color colorTo = Color::White();

    // Multiplies each vertex colour by the gradient at its place in the element's rectangle.
    void ModifyMesh(UiMesh& mesh) override;
    bool AppendGeometryKey(std::vector<uint8_t>& key) const override;
};

}  // namespace engine
