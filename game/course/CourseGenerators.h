#pragma once
// Finding the spline generators of a course piece.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplineMesh.h"

namespace game {

// Channel 0 of the spline-mesh generator on `object`, if it has one.
inline engine::SplineMeshChannel* FirstChannel(const engine::GameObject& object) {
    auto* generator = object.GetComponent<engine::SplineMesh>();
    return generator ? generator->GetChannel(0) : nullptr;
}

// Vertices per segment: those of the first sample mesh of channel 0; 0 when there is none.
inline int SegmentVertexCount(const engine::MeshGenerator& generator) {
    auto* splineMesh = dynamic_cast<const engine::SplineMesh*>(&generator);
    auto* channel = splineMesh ? splineMesh->GetChannel(0) : nullptr;
    const engine::MeshPtr& sample = channel ? channel->GetMesh(0) : nullptr;
    return sample ? sample->vertexCount() : 0;
}

// The spline-mesh generator of a child, by index or by name.
inline engine::SplineMesh* ChildGenerator(const engine::Transform& parent, int index) {
    engine::Transform* child = parent.GetChild(index);
    return child ? child->gameObject().GetComponent<engine::SplineMesh>() : nullptr;
}
inline engine::SplineMesh* ChildGenerator(const engine::Transform& parent,
                                          const std::string& name) {
    engine::Transform* child = parent.Find(name);
    return child ? child->gameObject().GetComponent<engine::SplineMesh>() : nullptr;
}

}  // namespace game
