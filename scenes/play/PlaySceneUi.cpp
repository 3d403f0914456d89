/*
 * Builds the play scene's intro overlay, lose popup, reset offer and short on-screen messages from
 * the shared kit parts. BuildPlayUi puts the first three on one canvas, inside the area kept clear
 * of the banner, and stores them in the fields of UIManager and CourseProgress; they start
 * inactive. Their buttons hold weak references to those two objects and hand each click over to
 * them, so no game rule is decided here. ShowScreenMessage stands apart, with a canvas of its own
 * that outlives the scene and removes itself.
 */
#include "scenes/play/PlaySceneUi.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/session/CourseProgress.h"
#include "game/session/UIManager.h"
#include "game/ui/KeyShortcut.h"
#include "game/ui/PopIn.h"
#include "game/ui/kit/BannerClearance.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/Parts.h"

namespace scenes::play {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace kit = game::kit;

// Fades its canvas group out over the last half second, then removes its object.
class ScreenMessage : public engine::Component {
  public:
    // The whole life of the message, fade included: 4 gives 3.5 s at full strength and 0.5 s of
    // fading. Below 0.5 the first wait shrinks to nothing but the fade keeps its length.
    float seconds = 4;
    void Start() override { StartCoroutine(Run()); }

  private:
    // Waits and fade run on real time, so the message also goes away while the time scale is 0.
    engine::Routine Run() {
        co_await engine::WaitForSecondsRealtime(std::max(0.0f, seconds - 0.5f));
        if (auto* group = GetComponent<engine::CanvasGroup>())
            engine::DOFade(*group, 0, 0.5f).SetUpdate(true);
        // As long as the fade above; destroying the object sooner would cut the fade short.
        co_await engine::WaitForSecondsRealtime(0.5f);
        engine::Destroy(&gameObject());
    }
};

// Makes a root canvas scaled from a 1920 x 1080 reference, so the offsets and sizes in this file
// are in those units and not in window pixels.
GameObject* Canvas(const std::string& name, int sortingOrder) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ShortSide;  // as the screens
    return root;
}

// The intro overlay: the level's name on a plate at the top and a skip button clear of the
// banner at the bottom right.
GameObject* BuildIntroOverlay(engine::Transform& canvas, game::UIManager& ui,
                              const std::string& levelTitle) {
    engine::RectTransform* intro = kit::Stretch("PopupIntro", canvas);
    engine::RectTransform* title =
        kit::At("Title", intro->transform(), {0.5f, 1}, {0, -190}, {560, 110});  // below the HUD
    kit::Card(title, Color(0.05f, 0.07f, 0.14f, 0.72f));
    kit::Write(title, levelTitle, 58, kit::kGold);
    // The click handler outlives this function, so it keeps a reference that tests false once the
    // manager is gone; a late click then does nothing.
    engine::Ref<game::UIManager> hub(&ui);
    engine::Button* skip =
        kit::MakeButton("SKIP", intro->transform(), {1, 0}, {-170, 280}, {250, 100},
                        kit::ButtonStyle::Raised(Color(1, 1, 1, 0.25f)), "SKIP", 40, [hub] {
                            if (hub) hub->OnSkipIntro();
                        });
    auto* keys = skip->gameObject().AddComponent<game::KeyShortcut>();
    keys->keys = {engine::KeyCode::Return, engine::KeyCode::Space};
    // The play scene takes this object's active flag as the sign that the intro is over before it
    // shows the driving keys, so hide the whole object and not just its parts.
    intro->gameObject().SetActive(false);
    return &intro->gameObject();
}

// The lose popup: retry first (Return), then skipping the level or repairing the car through a
// rewarded ad, and home.
GameObject* BuildLosePopup(engine::Transform& canvas, game::UIManager& ui,
                           const std::string& levelTitle) {
    engine::RectTransform* root = kit::Stretch("PopupLose", canvas);
    root->gameObject().AddComponent<engine::CanvasGroup>();
    kit::Backdrop(root->transform(), kit::kDim);
    engine::RectTransform* card =
        kit::At("Card", root->transform(), {0.5f, 0.5f}, {0, 10}, {860, 640});
    kit::Card(card, kit::kCard);
    engine::RectTransform* title =
        kit::At("Title", card->transform(), {0.5f, 1}, {0, -95}, {820, 110});
    kit::Write(title, "YOU FELL OFF!", 76, kit::kRed);
    engine::RectTransform* sub =
        kit::At("Level", card->transform(), {0.5f, 1}, {0, -175}, {820, 50});
    kit::Write(sub, levelTitle, 36, kit::kMuted);

    engine::Ref<game::UIManager> hub(&ui);
    engine::Transform& c = card->transform();
    engine::Button* retry =
        kit::MakeButton("RETRY", c, {0.5f, 0.5f}, {0, 15}, {560, 116},
                        kit::ButtonStyle::Raised(kit::kGreen), "RETRY", 50, [hub] {
                            if (hub) hub->OnClickRetry();
                        });
    // Keeps the component's default keys, unlike SKIP and RESET, which set their own.
    retry->gameObject().AddComponent<game::KeyShortcut>();
    engine::Button* skip =
        kit::MakeButton("SKIP LEVEL", c, {0.5f, 0.5f}, {0, -115}, {560, 100},
                        kit::ButtonStyle::Raised(kit::kGold), "SKIP LEVEL", 42, [hub] {
                            if (hub) hub->OnSkipLevel();
                        });
    kit::AdBadge(skip->transform());
    // HOME and REPAIR share the bottom row: two widths of 270 with offsets 290 apart leave a gap
    // of 20, and 270 + 20 + 270 makes the 560 of the buttons above. Change these numbers together.
    kit::MakeButton("HOME", c, {0.5f, 0}, {-145, 85}, {270, 96},
                    kit::ButtonStyle::Raised(kit::kSteel), "HOME", 38, [hub] {
                        if (hub) hub->OnBackHome();
                    });
    engine::Button* repair =
        kit::MakeButton("REPAIR", c, {0.5f, 0}, {145, 85}, {270, 96},
                        kit::ButtonStyle::Raised(kit::kBlue), "REPAIR", 38, [hub] {
                            if (hub) hub->OnClickRepairCar();
                        });
    kit::AdBadge(repair->transform());
    root->gameObject().AddComponent<game::PopIn>();
    root->gameObject().SetActive(false);
    return &root->gameObject();
}

// Offered when the car makes no headway: a plate at the top with a button that puts the car
// back on the road where it last was, pointing along the course.
GameObject* BuildResetOffer(engine::Transform& canvas, game::CourseProgress& progress) {
    engine::RectTransform* offer = kit::At("ResetOffer", canvas, {0.5f, 1}, {0, -300}, {760, 120});
    kit::Card(offer, Color(0.05f, 0.07f, 0.14f, 0.8f));
    engine::RectTransform* text =
        kit::At("Text", offer->transform(), {0, 0.5f}, {250, 0}, {460, 100});
    kit::Write(text, "STUCK?", 48, kit::kGold);
    engine::Ref<game::CourseProgress> ref(&progress);
    engine::Button* reset =
        kit::MakeButton("ResetCar", offer->transform(), {1, 0.5f}, {-150, 0}, {260, 96},
                        kit::ButtonStyle::Raised(kit::kBlue), "RESET", 40, [ref] {
                            if (ref) ref->ResetToCourse();
                        });
    // Keys that drive nothing: Backspace, or the controller's Back.
    auto* key = reset->gameObject().AddComponent<game::KeyShortcut>();
    key->keys = {engine::KeyCode::Backspace};
    key->pads = {engine::GamepadButton::Back};
    // CourseProgress gets this object through its resetOffer field; until it is switched on, the
    // plate is hidden.
    offer->gameObject().SetActive(false);
    return &offer->gameObject();
}

}  // namespace

// Call it once CourseProgress exists, because the reset offer is attached to the one found here,
// and before anything uses ui.popupLose, such as the pause key block and the replay buttons. The
// caller also reads the sorting order of the returned canvas to put the pause screen above it: 60
// + 10 = 70.
GameObject* BuildPlayUi(game::UIManager& ui, const std::string& levelTitle) {
    GameObject* root = Canvas("PlayUI", 60);  // above the in-play screens
    engine::Transform& area = kit::BannerClearance::Area(root->transform());
    ui.popupIntro = BuildIntroOverlay(area, ui, levelTitle);
    ui.popupLose = BuildLosePopup(area, ui, levelTitle);
    // With no CourseProgress in the scene, no offer is built and the rest of the interface works
    // without it.
    if (auto* progress = engine::FindFirstObjectByType<game::CourseProgress>(true))
        progress->resetOffer = BuildResetOffer(area, *progress);
    return root;
}

GameObject* ShowScreenMessage(const std::string& text, float seconds) {
    // Far above the play canvas at 60, but below the replay bar at 2500.
    GameObject* root = Canvas("ScreenMessage", 2000);
    // Lets clicks through to the screen beneath while the message is up. The same group is what
    // ScreenMessage fades, so without it the text would vanish at once at the end.
    root->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    engine::RectTransform* plate =
        kit::At("Plate", root->transform(), {0.5f, 1}, {0, -90}, {1100, 100});
    kit::Card(plate, Color(0, 0, 0, 0.75f));
    kit::Write(plate, text, 34);
    root->AddComponent<ScreenMessage>()->seconds = seconds;
    // A failed level shows its message and then loads the menu straight away; without this the
    // message would be destroyed along with the play scene.
    engine::DontDestroyOnLoad(*root);
    return root;
}

}  // namespace scenes::play
