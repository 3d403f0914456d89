#pragma once
// Draws the simulated ad network inside the game window: a full-screen interstitial with a
// close button that appears after a few seconds, a rewarded ad with its countdown (closing it
// early forfeits the reward), and the banner strip. It only mirrors the network's state.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"

namespace engine {

class GameObject;
class Text;
class SimulatedAdNetwork;

class SimulatedAdView : public Component {
  public:
    // Builds the view on its own canvas above everything, kept across scene loads.
    static SimulatedAdView* Create(SimulatedAdNetwork& network);

    void LateUpdate() override;
    void OnDestroy() override;

    // Where the banner strip covers the window (pixels, origin bottom-left) while one is shown,
    // so screens can keep their buttons clear of it.
    static std::optional<Rect> ShownBanner();

  private:
    void Build();
    // The network, or null once it is gone (another client was installed, or the engine is
    // shutting its services down).
    SimulatedAdNetwork* Network() const { return networkLife_.expired() ? nullptr : network_; }

    SimulatedAdNetwork* network_ = nullptr;
    std::weak_ptr<const void> networkLife_;
    Ref<GameObject> fullScreen_;
    Ref<GameObject> closeButton_;
    Ref<GameObject> banner_;
    Ref<Text> title_;
    Ref<Text> countdown_;
};

}  // namespace engine
