/*
 * Builds a mesh by repeating sample meshes along a spline, each channel laying its own row of
 * copies over the clipped stretch. BuildMesh first scans the channels to size the output and
 * prepare one SampleRings per distinct sample, then bends each copy by evaluating the spline once
 * per ring and placing vertices in those frames. Channel setters don't touch the mesh; they ask
 * the owning generator for a rebuild.
 */
#include "engine/spline/SplineMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The distinct positions along a sample's length, and which one each vertex sits at: copies
// evaluate the spline once per ring of vertices rather than once per vertex.
struct SampleRings {
    // Not owned; it serves as the key by which BuildMesh finds the rings of a sample.
    const Mesh* mesh = nullptr;
    std::vector<float> fractions;
    std::vector<uint32_t> ringOf;
};

// Reduces a sample to its distinct z positions. A sample with rows at z 0, 0.5 and 1 gets three
// rings, so a copy of 36 vertices costs three spline evaluations.
SampleRings MakeRings(const Mesh& sample) {
    SampleRings rings;
    rings.mesh = &sample;
    Bounds b = sample.bounds;
    // Zero extents are taken as bounds that were not set, and are measured from the vertices
    // instead.
    if (b.extents == Vec3(0) && !sample.vertices.empty()) {
        Vec3 mn = sample.vertices[0], mx = mn;
        for (auto& v : sample.vertices) mn = glm::min(mn, v), mx = glm::max(mx, v);
        b = Bounds::FromMinMax(mn, mx);
    }
    float z0 = b.min().z, z1 = b.max().z;
    std::vector<float> f(sample.vertices.size());
    // Fractions are measured across the bounds, not the vertices: with bounds from 0 to 1, a
    // vertex at z 0.45 stays at 0.45 of the segment. A sample flat in z has no length to divide by
    // and sits wholly at the segment's start.
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = z1 > z0 ? math::Clamp01((sample.vertices[i].z - z0) / (z1 - z0)) : 0.0f;
    rings.fractions = f;
    std::sort(rings.fractions.begin(), rings.fractions.end());
    rings.fractions.erase(std::unique(rings.fractions.begin(), rings.fractions.end()),
                          rings.fractions.end());
    rings.ringOf.resize(f.size());
    // The search finds an exact match, because the sorted list holds the very same float values.
    for (size_t i = 0; i < f.size(); ++i)
        rings.ringOf[i] = static_cast<uint32_t>(
            std::lower_bound(rings.fractions.begin(), rings.fractions.end(), f[i]) -
            rings.fractions.begin());
    return rings;
}

// A spline sample converted to the generator's local space, one per ring of the current copy.
struct Frame {
    Vec3 position, right, up, forward;
    float size;
    Color color;
};

}  // namespace

void SplineMeshChannel::SetCount(int count) {
    count = std::max(0, count);
    if (count == count_) return;
    count_ = count;
    owner_->RequestRebuild();
}

void SplineMeshChannel::SetMinScale(const Vec3& scale) {
    if (scale == minScale_) return;
    minScale_ = scale;
    owner_->RequestRebuild();
}

void SplineMeshChannel::SetMaxScale(const Vec3& scale) {
    if (scale == maxScale_) return;
    maxScale_ = scale;
    owner_->RequestRebuild();
}

const MeshPtr& SplineMeshChannel::GetMesh(int index) const {
    // Gives the returned reference something lasting to refer to when the index is out of range.
    static const MeshPtr kNone;
    return index >= 0 && index < static_cast<int>(meshes.size()) ? meshes[index] : kNone;
}

void SplineMeshChannel::AddMesh(MeshPtr mesh) {
    meshes.push_back(std::move(mesh));
    owner_->RequestRebuild();
}

// One hashed factor blends all three axes together, so the result lies on the line between the two
// scales: halfway between (1, 1, 1) and (2, 3, 1) is (1.5, 2, 1).
Vec3 SplineMeshChannel::ScaleOf(int segment) const {
    if (!randomScale) return minScale_;
    // The same seed gives the same course on every build.
    uint32_t h = randomSeed * 0x9E3779B1u + static_cast<uint32_t>(segment) * 0x85EBCA6Bu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // 24 bits fit a float exactly, so t runs from 0 to 1 with both ends reachable.
    float t = static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    return glm::mix(minScale_, maxScale_, t);
}

SplineMeshChannel& SplineMesh::AddChannel(const std::string& name) {
    // Held by pointer, so the reference returned here stays valid when more channels are added.
    channels_.push_back(std::unique_ptr<SplineMeshChannel>(new SplineMeshChannel(*this)));
    channels_.back()->name = name;
    RequestRebuild();
    return *channels_.back();
}

SplineMeshChannel* SplineMesh::GetChannel(int index) const {
    return index >= 0 && index < channelCount() ? channels_[index].get() : nullptr;
}

void SplineMesh::BuildMesh(const Spline& spline, Mesh& out) {
    const Mat4 toLocal = SplineToLocal(spline);
    const glm::mat3 toLocalDir(toLocal);
    const Vec3 shift = offset();

    // Which optional streams the output carries: any used sample having one is enough.
    size_t vertexTotal = 0;
    bool hasTangents = false;
    std::array<bool, Mesh::kUvSets> hasUv{};
    std::vector<SampleRings> rings;
    for (auto& ch : channels_) {
        if (ch->meshes.empty()) continue;
        for (int i = 0; i < ch->count_; ++i) {
            // Samples are dealt out in turn: two meshes and a count of 5 give 0, 1, 0, 1, 0. The
            // build loop below must pick them the same way for the total to match.
            const MeshPtr& sample = ch->meshes[i % ch->meshes.size()];
            if (!sample) continue;
            vertexTotal += sample->vertices.size();
        }
        for (auto& sample : ch->meshes) {
            if (!sample) continue;
            hasTangents |= !sample->tangents.empty();
            for (int k = 0; k < Mesh::kUvSets; ++k) hasUv[k] |= !sample->uv[k].empty();
            // A sample listed twice, or shared between channels, gets its rings made once.
            bool known = std::any_of(rings.begin(), rings.end(),
                                     [&](const SampleRings& r) { return r.mesh == sample.get(); });
            if (!known) rings.push_back(MakeRings(*sample));
        }
    }
    out.vertices.reserve(vertexTotal);
    out.normals.reserve(vertexTotal);
    out.colors.reserve(vertexTotal);
    if (hasTangents) out.tangents.reserve(vertexTotal);
    for (int k = 0; k < Mesh::kUvSets; ++k)
        if (hasUv[k]) out.uv[k].reserve(vertexTotal);

    const double span = clipTo - clipFrom;
    std::vector<Frame> frames;
    for (auto& chPtr : channels_) {
        const SplineMeshChannel& ch = *chPtr;
        if (ch.meshes.empty() || ch.count_ <= 0) continue;
        for (int seg = 0; seg < ch.count_; ++seg) {
            const MeshPtr& samplePtr = ch.meshes[seg % ch.meshes.size()];
            if (!samplePtr) continue;
            const Mesh& sample = *samplePtr;
            // The search can't fail: the scan above made rings for each non-null sample of the
            // channels that reach this point.
            const SampleRings& r = *std::find_if(rings.begin(), rings.end(),
                                                 [&](auto& x) { return x.mesh == &sample; });
            // Segments share the clipped stretch equally. With a clip from 0.2 to 0.8 and three
            // copies, the middle one covers 0.4 to 0.6. One copy's end is the same expression as
            // the next one's start, so neighbours meet.
            const double from = clipFrom + span * seg / ch.count_;
            const double to = clipFrom + span * (seg + 1) / ch.count_;
            const Vec3 scale = ch.ScaleOf(seg);

            frames.resize(r.fractions.size());
            for (size_t k = 0; k < r.fractions.size(); ++k) {
                SplineSample s = spline.Evaluate(from + (to - from) * r.fractions[k]);
                frames[k] = Frame{Vec3(toLocal * Vec4(s.position, 1)),
                                  toLocalDir * s.right,
                                  toLocalDir * s.up,
                                  toLocalDir * s.forward,
                                  s.size,
                                  s.color};
            }

            // Indices in the sample count from its own first vertex; adding base moves them to
            // where this copy starts in the output.
            const uint32_t base = static_cast<uint32_t>(out.vertices.size());
            const size_t n = sample.vertices.size();
            for (size_t v = 0; v < n; ++v) {
                const Frame& f = frames[r.ringOf[v]];
                const Vec3& p = sample.vertices[v];
                // The offset is added after scaling, so neither the channel's scale nor the point
                // size changes it: x 1 at scale 10 and size 1 with offset 0.5 lands at 10.5. The
                // sample's z has already been spent on choosing the ring.
                float x = p.x * scale.x * f.size + shift.x;
                float y = p.y * scale.y * f.size + shift.y;
                out.vertices.push_back(f.position + f.right * x + f.up * y + f.forward * shift.z);

                Vec3 nrm = v < sample.normals.size() ? sample.normals[v] : Vec3(0, 1, 0);
                // Normals take the inverse of the cross-section scale.
                nrm = f.right * (nrm.x / scale.x) + f.up * (nrm.y / scale.y) + f.forward * nrm.z;
                out.normals.push_back(math::Normalized(nrm));
                if (hasTangents) {
                    Vec4 t = v < sample.tangents.size() ? sample.tangents[v] : Vec4(1, 0, 0, 1);
                    // Tangents lie in the surface and so stretch with the scale, where normals are
                    // divided by it.
                    Vec3 tw = f.right * (t.x * scale.x) + f.up * (t.y * scale.y) + f.forward * t.z;
                    out.tangents.push_back(Vec4(math::Normalized(tw), t.w));
                }
                Color c = v < sample.colors.size() ? sample.colors[v] : Color::White();
                out.colors.push_back(c * f.color);

                for (int k = 0; k < Mesh::kUvSets; ++k) {
                    // Once a set is carried, vertices without it get zeros, which keeps the stream
                    // as long as the vertex list.
                    if (!hasUv[k]) continue;
                    Vec2 uv = v < sample.uv[k].size() ? sample.uv[k][v] : Vec2(0);
                    if (k == 0) {
                        if (ch._applyUvBigScale) {
                            // Replaces v with the position along the whole spline, so a texture
                            // runs on across copies instead of restarting in each. Halfway through
                            // a segment from 0.4 to 0.6 with a big scale of 20, v is 10.
                            double along = from + (to - from) * r.fractions[r.ringOf[v]];
                            uv.y = static_cast<float>(along) * ch._bigUvScale.y;
                        }
                        // The channel's transform goes first and the generator's acts on its
                        // result: 0.5 with channel scale 2 and offset 0.1 becomes 1.1, and a
                        // generator scale of 3 makes that 3.3.
                        uv = (uv * ch.uvScale + ch.uvOffset) * uvScale + uvOffset;
                    }
                    out.uv[k].push_back(uv);
                }
            }
            // Sub-meshes merge by index, so triangles from sub-mesh 1 of different samples end up
            // together in sub-mesh 1 of the output.
            if (out.submeshes.size() < sample.submeshes.size())
                out.submeshes.resize(sample.submeshes.size());
            for (size_t s = 0; s < sample.submeshes.size(); ++s) {
                auto& dst = out.submeshes[s];
                const auto& src = sample.submeshes[s];
                for (size_t t = 0; t + 2 < src.size(); t += 3) {
                    // An index past the sample's own vertices would point into the next copy once
                    // base is added, so such a triangle is dropped.
                    if (src[t] >= n || src[t + 1] >= n || src[t + 2] >= n) continue;
                    dst.insert(dst.end(), {base + src[t], base + src[t + 1], base + src[t + 2]});
                }
            }
        }
    }
    out.MarkChanged();
}

}  // namespace engine
