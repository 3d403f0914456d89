#pragma once
// Base of the generators that build a mesh along a spline. A rebuild writes the mesh, runs the
// post-processing overriders in order, drops the texture sets and colours the clearing flags
// name, recalculates the bounds, and hands the mesh to the object's MeshFilter and, when the
// object has one, its static MeshCollider. The mesh object is kept across rebuilds, so whoever
// holds it sees the change.
//
// Changes through the setters mark the generator dirty; a dirty generator rebuilds when it is
// created and after each frame's updates. Rebuild() builds at once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/mesh/Mesh.h"
#include "engine/spline/MeshGeneratorOverrider.h"
#include "engine/spline/Spline.h"

namespace engine {

class MeshGenerator : public Component {
  public:
    // Post-processing, run after each rebuild in this order.
    std::vector<Ref<MeshGeneratorOverrider>> overriders;
    bool clearUv2 = false;
    bool clearUv3 = false;
    bool clearUv4 = false;
    bool clearColor = false;

    // The curve; when unset, the Spline on this object or its nearest parent.
    Ref<Spline> spline;
    // The stretch of the spline that is built, as fractions of its length.
    double clipFrom = 0;
    double clipTo = 1;
    // Texture scale and offset, applied last.
    Vec2 uvScale{1, 1};
    Vec2 uvOffset{0, 0};

    // Shift of the generated shape in the spline's frame (x right, y up, z along).
    const Vec3& offset() const { return offset_; }
    void SetOffset(const Vec3& offset);

    const MeshPtr& mesh() const { return mesh_; }
    Spline* ResolvedSpline() const;

    void Rebuild();
    void RequestRebuild() { dirty_ = true; }
    bool rebuildPending() const { return dirty_; }

    void Awake() override;
    void LateUpdate() override;

  protected:
    // Writes the generator's shape into `out` (emptied before), in this object's local space.
    virtual void BuildMesh(const Spline& spline, Mesh& out) = 0;
    // Spline-local to this object's local space.
    Mat4 SplineToLocal(const Spline& spline) const;

  private:
    void PostProcess();
    void Publish();

    Vec3 offset_{0};
    MeshPtr mesh_;
    bool dirty_ = true;
    uint64_t builtSplineVersion_ = 0;
    Ref<Spline> builtSpline_;  // the curve of the last build, watched for changes
};

}  // namespace engine
