#pragma once
// Bands a tube along its length: each segment maps its texture v into region A, region B, or
// across from one into the other, so bands of A and B alternate with transitions between.
// The tube object's children: 0 and 2 the tube surfaces, 1 the rings.
#include "engine/math/Color.h"
#include "engine/spline/MeshGenerator.h"

namespace game {

class TrackTubeRingMeshModifier : public engine::MeshGeneratorOverrider {
  public:
    enum class UVDirection { AB = 0, A = 1, B = 2, BA = 3 };

    UVDirection startUvDirection = UVDirection::A;
    UVDirection endUvDirection = UVDirection::B;
    int pad = 1;
    engine::Color colorA{0, 0, 0, 0};
    engine::Color colorB{0, 0, 0, 0};
    engine::Vec2 surfaceNormalTiling{1, 1};
    float maskTiling = 10;
    int count = 5;
    int ringCount = 5;

    void ModifyMesh(engine::MeshGenerator& meshGenerator) override;
    void UpdateMaterialProperty();

    void Start() override { UpdateMaterialProperty(); }
    void OnValidate() override;

    // The direction of each of `segments` segments.
    std::vector<UVDirection> Directions(int segments) const;
};

}  // namespace game
