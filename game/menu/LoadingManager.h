#pragma once
// The full-screen cover shown while scenes load, with the title and a random tip. It lives for
// the whole run and carries the flags other screens pass across scene loads.
#include <array>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/profile/SceneSingleton.h"

namespace engine {
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace game {

class LoadingManager : public SceneSingleton<LoadingManager> {
  public:
    static constexpr float kFadeDuration = 0.5f;
    static const std::array<std::string, 3> kTips;

    bool isIngame = false;
    bool isInGarageHome = false;
    engine::Ref<engine::GameObject> panelLoading;  // image; children 0 and 1 images, child 2 text
    engine::Ref<engine::Image> imageTitle;
    engine::Ref<engine::Text> textRecommend;

    void Awake() override;
    // The player's chosen graphics level, or the one recommended for this machine when none
    // was chosen (loads the profile if nothing has yet).
    void ApplyGraphicQuality();

    void SetTextRecommend();
    void ShowLoading();
    void FadeIn();
    void FadeOut();

  private:
    // The five graphics that make up the cover; missing ones are skipped.
    std::array<engine::Graphic*, 5> CoverGraphics() const;
    void TweenCover(const engine::Color& to);
};

}  // namespace game
