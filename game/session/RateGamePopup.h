#pragma once
// Asks for one to five stars after a listed level; four or five send the player to the game's
// store page and stop the prompt for good.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class RateGamePopup : public engine::Component {
  public:
    // The store page opened by a good rating: the game's own reverse-DNS id, a build setting.
    static const std::string AppId;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> main;
    std::function<void()> CloseAction;
    std::array<engine::Ref<engine::Image>, 5> imagesStarGray;
    std::array<engine::Ref<engine::Image>, 5> imagesStarGold;

    void Show();
    void SelectStar(int index);
    void Submit();
    void Close();

    int StarScore() const { return starScore; }
    // The address of the store page: "appstream://" followed by the id.
    static std::string StoreLink();

  private:
    void UpdateStars();
    int starScore = 0;
};

}  // namespace game
