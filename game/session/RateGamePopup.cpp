/*
 * Runs the star prompt: Show starts it at five stars, each pick redraws the row, and Submit acts
 * on the score and ends through Close, which calls CloseAction.
 */
#include "game/session/RateGamePopup.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/profile/UserData.h"

#ifndef VELKARO_APP_ID
#define VELKARO_APP_ID "io.velkaro.Velkaro"
#endif

namespace game {

const std::string RateGamePopup::AppId = VELKARO_APP_ID;

std::string RateGamePopup::StoreLink() {
    return "appstream://" + AppId;
}

void RateGamePopup::UpdateStars() {
    for (int i = 0; i < 5; ++i) {
        // Each place holds a grey and a gold image, of which one shows: a score of 3 lights places
        // 0 to 2.
        if (auto* grey = imagesStarGray[i].Get()) grey->gameObject().SetActive(i >= starScore);
        if (auto* gold = imagesStarGold[i].Get()) gold->gameObject().SetActive(i < starScore);
    }
}

void RateGamePopup::Show() {
    starScore = 5;
    UpdateStars();
    gameObject().SetActive(true);
}

void RateGamePopup::SelectStar(int index) {
    starScore = std::clamp(index, 0, 5);
    UpdateStars();
}

void RateGamePopup::Submit() {
    // Three stars or fewer just close the popup and leave `rated` as it was.
    if (starScore > 3) {
        if (UserData::current) UserData::current->rated = true;
        engine::Application::OpenStorePage(AppId);
    }
    Close();
}

void RateGamePopup::Close() {
    gameObject().SetActive(false);
    if (CloseAction) CloseAction();
}

}  // namespace game
