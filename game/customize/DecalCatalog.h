#pragma once
// The decal pictures a body can carry, drawn in code: transparent where the paint shows
// through, white where the decal tint colours the body.
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace game {

class DecalCatalog {
  public:
    struct Entry {
        std::string id;
        std::string name;
    };
    static const std::vector<Entry>& Entries();
    static int Count() { return static_cast<int>(Entries().size()); }
    // Index of an id, or 0 ("no decal") for an unknown or empty one.
    static int IndexOf(const std::string& id);
    static const std::string& Id(int index);
    // Made once and shared; index 0 is fully transparent.
    static engine::TexturePtr Texture(int index);
};

}  // namespace game
