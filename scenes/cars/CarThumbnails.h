#pragma once
// Tile pictures of the catalogue's cars, rendered from the cars themselves in a small studio
// far below the scene and cached in the data folder by a hash of each car's look. Rendering
// needs a drawing device: headless runs get no pictures.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace game {
class CarCatalog;
struct CarEntry;
class GarageController;
}  // namespace game

namespace scenes {

// Makes the pictures on the garage's first frame (once every object of the scene exists) and
// hands them to the garage's tiles.
class CarThumbnailMaker : public engine::Component {
  public:
    const game::CarCatalog* catalog = nullptr;
    engine::Ref<game::GarageController> garage;
    // Drawn at about 140x90 in a 1280x720 window and 210x130 in a 2340x1080 one.
    int width = 240, height = 150;
    void Start() override;
};

// The cached or freshly rendered picture of each car, in roster order (null where none).
// Cached pictures of cars no longer in the catalogue or of another size are removed.
std::vector<engine::SpritePtr> CarThumbnails(const game::CarCatalog& catalog, int width = 240,
                                             int height = 150);

// The text a car's picture depends on (its cache key).
std::string ThumbnailKey(const game::CarEntry& car);

}  // namespace scenes
