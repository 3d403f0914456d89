#pragma once
// Extrudes sample meshes along a spline. Each channel lays `count` copies (segments) of its
// sample meshes one after another over the generator's stretch of the spline; segment i uses
// sample i modulo the number of samples, and its vertices follow the previous segment's in the
// output mesh (one block of the sample's vertex count per segment).
//
// A sample is authored with x across the road, y up and z along it; its length is the z range
// of its bounds (set the bounds wider than the geometry to leave gaps between copies). Each
// copy is stretched over its share of the spline, scaled across by the channel's sample scale
// and by the spline's size, and bent with the spline's frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/spline/MeshGenerator.h"

namespace engine {

class SplineMesh;

class SplineMeshChannel {
  public:
    std::string name;
    std::vector<MeshPtr> meshes;
    // Per-channel texture scale and offset, applied before the generator's.
    Vec2 uvScale{1, 1};
    Vec2 uvOffset{0, 0};
    // Big texture scale: when set, v runs from `from` to `to` of each copy's stretch (as
    // fractions of the spline) times `_bigUvScale.y`, so one texture spans the whole road.
    bool _applyUvBigScale = false;
    Vec2 _bigUvScale{1, 1};
    void SetBigUvScaleY(float value) { _bigUvScale.y = value; }

    int count() const { return count_; }
    // A changed segment count rebuilds the generator.
    void SetCount(int count);
    // Sample scale across (x) and up (y); z is set by the stretch. Copies get a scale between
    // the minimum and the maximum (the minimum unless `randomScale`).
    const Vec3& minScale() const { return minScale_; }
    const Vec3& maxScale() const { return maxScale_; }
    void SetMinScale(const Vec3& scale);
    void SetMaxScale(const Vec3& scale);
    bool randomScale = false;
    uint32_t randomSeed = 1;

    const MeshPtr& GetMesh(int index) const;
    void AddMesh(MeshPtr mesh);

  private:
    friend class SplineMesh;
    explicit SplineMeshChannel(SplineMesh& owner) : owner_(&owner) {}
    Vec3 ScaleOf(int segment) const;

    SplineMesh* owner_;
    int count_ = 1;
    Vec3 minScale_{1};
    Vec3 maxScale_{1};
};

class SplineMesh : public MeshGenerator {
  public:
    SplineMeshChannel& AddChannel(const std::string& name = "");
    SplineMeshChannel* GetChannel(int index) const;
    int channelCount() const { return static_cast<int>(channels_.size()); }

  protected:
    void BuildMesh(const Spline& spline, Mesh& out) override;

  private:
    std::vector<std::unique_ptr<SplineMeshChannel>> channels_;
};

}  // namespace engine
