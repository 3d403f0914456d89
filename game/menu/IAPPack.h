#pragma once
// Store-product tiles of the shop. There is no store on this platform yet: a tap shows the
// "Coming Soon!" hint, and nothing is charged or granted.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Material;
class Text;
}  // namespace engine

namespace game {

class IAPPack : public engine::Component {
  public:
    std::string id;
    float priceDiamond = 0;
    engine::Ref<engine::Text> textPrice;
    engine::UiEvent<> PurchseSucceedAction;  // raised by nothing here: no store

    void Awake() override;
    void OnPurchaseClick();
};

class RemoveAdsIAPPack : public IAPPack {
  public:
    std::shared_ptr<engine::Material> grayScaleMaterial;

    void Awake() override;
    void OnEnable() override { UpdateState(); }
    // Once ads are removed the whole tile is greyed out (its band and words too, so it reads
    // as bought) and its price goes.
    void UpdateState();
};

}  // namespace game
