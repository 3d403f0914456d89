/*
 * Keeps two levels of property override, one block for all slots and one per slot, and merges them
 * over the slot's material. Blocks are copied in and out, so a change to a fetched block has no
 * effect until it is set again.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

void Renderer::SetSharedMaterial(MaterialPtr m) {
    if (materials.empty())
        materials.push_back(std::move(m));
    else
        materials[0] = std::move(m);
}

bool Renderer::HasPropertyBlock(int slot) const {
    if (slot < 0) return hasAllSlots_;
    return slot < static_cast<int>(perSlot_.size()) && perSlot_[slot].has_value();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, int slot) const {
    if (slot < 0) {
        out = hasAllSlots_ ? allSlots_ : MaterialPropertyBlock{};
        return;
    }
    // A slot without a block resets `out` to empty, so nothing from the caller's earlier use of it
    // survives.
    out = HasPropertyBlock(slot) ? *perSlot_[slot] : MaterialPropertyBlock{};
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int slot) {
    if (slot < 0) {
        allSlots_ = block;
        hasAllSlots_ = true;
        return;
    }
    // Slots skipped over stay without a block: setting slot 2 first makes three entries, 0 and 1
    // empty.
    if (static_cast<int>(perSlot_.size()) <= slot) perSlot_.resize(slot + 1);
    perSlot_[slot] = block;
}

PropertySet Renderer::ResolvedProperties(int slot) const {
    PropertySet out;
    auto merge = [&](const PropertySet& s) {
        for (auto& [id, v] : s.values()) {
            if (auto* f = std::get_if<float>(&v))
                out.SetFloat(id, *f);
            else if (auto* c = std::get_if<Color>(&v))
                out.SetColor(id, *c);
            else if (auto* vec = std::get_if<Vec4>(&v))
                out.SetVector(id, *vec);
            else
                out.SetTexture(id, std::get<TexturePtr>(v));
        }
    };
    if (slot >= 0 && slot < static_cast<int>(materials.size()) && materials[slot])
        merge(*materials[slot]);
    // Merging is per id, so a slot's block hides only the ids it holds and the rest still come
    // from here.
    if (hasAllSlots_) merge(allSlots_);
    if (HasPropertyBlock(slot)) merge(*perSlot_[slot]);
    return out;
}

}  // namespace engine
