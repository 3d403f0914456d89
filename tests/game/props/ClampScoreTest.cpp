/*
 * Checks that ClampScore keeps a UI label over a world object. The expected place comes from
 * projecting the object's position plus the offset through the main camera, and the actual one
 * from the label's bounds on screen, so both are compared in pixels.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/props/ClampScore.h"

namespace game {
namespace {

using namespace engine;

// The canvas is scaled (a phone-sized reference on a wider screen), so canvas units and
// screen pixels differ, and the label sits under a panel that is not at the canvas centre.
TEST(ClampScore, TheLabelLandsOverTheObjectOnScreen) {
    Harness h;
    // The UI system and Screen get the same size, so that the layout and the projection agree on
    // what a pixel is.
    h.engine().System<UiSystem>().screenSizeOverride = {1280, 720};
    Screen::width = 1280;
    Screen::height = 720;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    Camera* cam = camera->AddComponent<Camera>();
    camera->transform().SetPosition(Vec3(0, 2, -10));

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    GameObject* panel = GameObject::Create("Panel", &canvas->transform());
    auto* panelRect = panel->AddComponent<RectTransform>();
    // The panel covers the left half of the canvas, which puts its centre at 320 of 1280 pixels. A
    // label placed as if its parent were centred would miss by 320.
    panelRect->SetAnchors({0, 0}, {0.5f, 1});
    panelRect->sizeDelta = Vec2(0);
    GameObject* label = GameObject::Create("Score", &panel->transform());
    auto* labelRect = label->AddComponent<RectTransform>();
    labelRect->sizeDelta = {80, 30};

    struct Case {
        Vec3 position;
    } cases[] = {{{0, 0, 0}}, {{3, 1, 5}}, {{-4, 0.5f, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position.x);
        GameObject* target = GameObject::Create("Pickup");
        target->transform().SetPosition(c.position);
        auto* clamp = target->AddComponent<ClampScore>();
        clamp->goScore = label;
        clamp->offset = {0, 1, 0};
        h.Frames(2);
        Vec3 expected = cam->WorldToScreenPoint(c.position + Vec3(0, 1, 0));
        Vec2 centre = labelRect->ScreenBounds().center();
        EXPECT_NEAR(centre.x, expected.x, 0.5f);
        EXPECT_NEAR(centre.y, expected.y, 0.5f);
        // The label is shared by the cases, so the old target goes before the next one starts to
        // move it.
        DestroyImmediate(target);
    }
}

}  // namespace
}  // namespace game
