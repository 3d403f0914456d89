/*
 * Decides when the mesh is due for a rebuild and runs its stages. Awake and LateUpdate do the
 * deciding, then Rebuild passes one mesh through BuildMesh, PostProcess and Publish. Overriders
 * run before the clearing flags, so they can still read streams that are about to be dropped, and
 * the bounds come last because an overrider may have moved vertices.
 */
#include "engine/spline/MeshGenerator.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void MeshGenerator::SetOffset(const Vec3& offset) {
    if (offset == offset_) return;
    offset_ = offset;
    dirty_ = true;
}

Spline* MeshGenerator::ResolvedSpline() const {
    if (spline) return spline.Get();
    return GetComponentInParent<Spline>();
}

Mat4 MeshGenerator::SplineToLocal(const Spline& s) const {
    if (&s.transform() == &transform()) return Mat4(1);
    return transform().worldToLocalMatrix() * s.transform().localToWorldMatrix();
}

void MeshGenerator::Rebuild() {
    // Cleared before building, so a change requested by BuildMesh or an overrider survives and
    // leads to another build in LateUpdate.
    dirty_ = false;
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->name = gameObject().name;
    }
    mesh_->Clear();
    Spline* s = ResolvedSpline();
    builtSpline_.Reset(s);
    // Recorded before BuildMesh; LateUpdate compares against this pair to notice a replaced or
    // edited curve.
    builtSplineVersion_ = s ? s->version() : 0;
    if (s) BuildMesh(*s, *mesh_);
    PostProcess();
    Publish();
}

void MeshGenerator::PostProcess() {
    for (auto& overrider : overriders)
        if (overrider) overrider->ModifyMesh(*this);
    if (clearUv2) mesh_->ClearUv(1);
    if (clearUv3) mesh_->ClearUv(2);
    if (clearUv4) mesh_->ClearUv(3);
    if (clearColor) mesh_->colors.clear();
    mesh_->RecalculateBounds();
}

void MeshGenerator::Publish() {
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) filter = gameObject().AddComponent<MeshFilter>();
    filter->mesh = mesh_;
    // A static collider on the object follows the mesh; its shape is rebuilt before the next
    // physics step.
    if (auto* collider = GetComponent<MeshCollider>()) collider->SetMesh(mesh_);
}

void MeshGenerator::Awake() {
    if (dirty_ || !mesh_) Rebuild();
}

void MeshGenerator::LateUpdate() {
    // The curve found at the last build is kept rather than searched for every frame.
    const Spline* s = spline ? spline.Get() : builtSpline_.Get();
    bool splineMoved = s != builtSpline_.Get() || (s && s->version() != builtSplineVersion_);
    if (dirty_ || splineMoved) Rebuild();
}

}  // namespace engine
