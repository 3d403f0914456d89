#pragma once
// Draws the bonus card of a build without an ad network: what the bonus gives and a bar that
// fills until it is paid. It covers the game (taps do not reach it) and only mirrors the
// client's state.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class BonusCardAds;
class GameObject;
class Image;
class Text;

class BonusCardView : public Component {
  public:
    // Builds the view on its own canvas above everything, kept across scene loads.
    static BonusCardView* Create(BonusCardAds& ads);

    void LateUpdate() override;

  private:
    void Build();
    BonusCardAds* Ads() const { return adsLife_.expired() ? nullptr : ads_; }

    BonusCardAds* ads_ = nullptr;
    std::weak_ptr<const void> adsLife_;
    Ref<GameObject> cover_;
    Ref<Text> what_;
    Ref<Image> bar_;
};

}  // namespace engine
