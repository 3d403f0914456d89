/*
 * Builds a fixed garage popup under the menu canvas: a heading, a plate with set car text, and
 * three buttons that call back into the main menu manager. The root is kept both in the returned
 * GarageScreen and in the manager's popupGarage, and it is left inactive at the end, so the popup
 * stays hidden until something activates it.
 */
#include "scenes/menu/StandInGarage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/MainMenuManager.h"
#include "scenes/menu/MenuWidgets.h"

namespace scenes::menu {

using namespace engine;

GarageScreen BuildStandInGarage(Transform& canvas, game::MainMenuManager& menu) {
    GarageScreen g;
    RectTransform* root = Box("PopupGarage", canvas, {0, 0}, {1, 1});
    g.root = &root->gameObject();
    menu.popupGarage = g.root;
    Transform& s = root->transform();
    // The button callbacks copy this pointer and use it on each click, so the manager has to
    // outlive the buttons.
    game::MainMenuManager* m = &menu;

    Fill(Box("ShadeBottom", s, {0, 0}, {1, 0.22f}), Color(0.02f, 0.03f, 0.08f, 0.5f));
    Text* head = Write(At("Heading", s, {0.5f, 1}, {0, -90}, {1000, 90}), "GARAGE  车库", 64, palette::kGold);
    head->bold = true;
    head->gameObject().AddComponent<Outline>()->effectColor = Color(0, 0, 0, 0.6f);
    RectTransform* plate = At("CarName", s, {0, 0}, {330, 150}, {520, 120});
    Plate(plate, Color(0.07f, 0.09f, 0.16f, 0.85f));
    Text* name = Write(Box("Name", plate->transform(), {0, 0.4f}, {1, 1}), "Sedan", 52);
    name->bold = true;
    Write(Box("Owned", plate->transform(), {0, 0}, {1, 0.45f}), "OWNED", 28, palette::kGreen);

    MakeButton("ButtonBack", At("ButtonBack", s, {0, 1}, {140, -90}, {200, 100}), palette::kCardLight, "BACK", 40,
               [m] { m->OnClickShowHome(); });
    RectTransform* play = At("ButtonPlay", s, {1, 0}, {-280, 150}, {400, 160});
    MakeButton("ButtonPlayGame", play, palette::kGreen, "PLAY", 72, [m] { m->OnClickPlayGame(); });
    // Ready gets the same anchor, offset and size as Play, so the two cover each other unless one
    // is hidden through the returned handles.
    RectTransform* ready = At("ButtonReady", s, {1, 0}, {-280, 150}, {400, 160});
    MakeButton("ButtonReady", ready, palette::kBlue, "READY", 64, [m] { m->OnClickReady(); });
    g.play = &play->gameObject();
    g.ready = &ready->gameObject();
    g.root->SetActive(false);
    return g;
}

}  // namespace scenes::menu
