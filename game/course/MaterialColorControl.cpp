/*
 * Merges the colour into the chosen slot's block on each renderer that is set, while Clear empties
 * that whole block, other writers' overrides included.
 */
#include "game/course/MaterialColorControl.h"

#include "game/course/PropertyBlockEdit.h"

namespace game {

void MaterialColorControl::UpdateMaterialProperty() {
    for (auto& r : renderers)
        if (r)
            EditPropertyBlock(
                *r, [&](engine::MaterialPropertyBlock& b) { b.SetColor(property, color); },
                materialIndex);
}

void MaterialColorControl::Clear() {
    for (auto& r : renderers)
        if (r) ClearPropertyBlock(*r, materialIndex);
}

}  // namespace game
