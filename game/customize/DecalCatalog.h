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

// The decals offered for one car: the car's own picture first ("Original", kept in the record
// as an empty id) when it wears one, then the catalogue.
struct DecalChoices {
    engine::TexturePtr own;

    // The car's own picture, when it is one worth offering: not a catalogue picture, and not
    // fully transparent.
    static engine::TexturePtr OwnOf(const engine::TexturePtr& worn);
    int Count() const { return DecalCatalog::Count() + Offset(); }
    const std::string& Id(int index) const;
    int IndexOf(const std::string& id) const;
    engine::TexturePtr Texture(int index) const;
    const std::string& Name(int index) const;

  private:
    int Offset() const { return own ? 1 : 0; }
};

}  // namespace game
