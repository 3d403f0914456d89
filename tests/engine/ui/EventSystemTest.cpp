/*
 * Feeds simulated touches to the event system and checks which objects are told, in what order,
 * and what buttons and scroll views make of it. A touch is raycast to the topmost graphic, and its
 * events go to that object or to a handler further up the hierarchy. Probes write what they
 * receive into one shared log, so the order across several objects can be compared as a single
 * list. Screen positions are the root's centre (500, 250) plus an element's offset.
 */
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// Writes every pointer event it receives as "name.Event".
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
  public:
    // Note writes through this without a check, so it has to be set before the first touch
    // arrives; the fixture's Probe does that right after adding the component.
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) { log->push_back(gameObject().name + "." + what); }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
};

class EventSystemTest : public UiTest {
  protected:
    PointerProbe* Probe(GameObject& o) {
        auto* p = o.AddComponent<PointerProbe>();
        p->log = &log;
        return p;
    }
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(EventSystemTest, TopMostTargetTakesThePointer) {
    Image* below = ImageAt("below", root(), {0, 0}, {200, 200});
    RectTransform* group = Element("group", root(), {0, 0}, {0, 0});
    Image* above = ImageAt("above", group->transform(), {0, 0}, {100, 100});
    const Vec2 centre(500, 250);
    ui().Layout();
    EXPECT_EQ(ui().Raycast(centre), above);
    // Front to back: the first entry is the one Raycast returns.
    EXPECT_EQ(ui().RaycastAll(centre), (std::vector<Graphic*>{above, below}));
    // 60 units right of the centre: past the half width of 50 of "above", within the 100 of
    // "below".
    EXPECT_EQ(ui().Raycast({560, 250}), below);  // outside the small one
    EXPECT_EQ(ui().Raycast({700, 250}), nullptr);

    above->raycastTarget = false;
    ui().Layout();
    EXPECT_EQ(ui().Raycast(centre), below);
    above->raycastTarget = true;
    // The group rules out everything beneath it, although the image's own raycastTarget is on
    // again.
    group->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    ui().Layout();
    EXPECT_EQ(ui().Raycast(centre), below);
    group->gameObject().SetActive(false);
    below->SetEnabled(false);
    ui().Layout();
    EXPECT_EQ(ui().Raycast(centre), nullptr);
}

TEST_F(EventSystemTest, TapSendsEnterDownUpClickExitToTheHandlerAboveTheHit) {
    RectTransform* button = Element("button", root(), {0, 0}, {200, 100});
    ImageAt("icon", button->transform(), {0, 0}, {50, 50});  // no handler of its own
    Probe(button->gameObject());
    // The icon is what the ray hits, as the button object has no graphic. The events climb to the
    // parent's probe, and lifting the finger ends the hover with an Exit.
    Tap({500, 250});
    EXPECT_EQ(log,
              (Log{"button.Enter", "button.Down", "button.Up", "button.Click", "button.Exit"}));
}

TEST_F(EventSystemTest, ReleasingElsewhereDoesNotClick) {
    Image* a = ImageAt("a", root(), {-200, 0}, {100, 100});
    Image* b = ImageAt("b", root(), {200, 0}, {100, 100});
    Probe(a->gameObject());
    Probe(b->gameObject());
    Touch({300, 250}, TouchPhase::Began);
    Touch({700, 250}, TouchPhase::Moved);
    Touch({700, 250}, TouchPhase::Ended);
    // Hover follows the finger, so a gets its Exit and b its Enter during the move. Up still goes
    // to a, where the press began, and since the release is over b neither gets a Click.
    EXPECT_EQ(log, (Log{"a.Enter", "a.Down", "a.Exit", "b.Enter", "a.Up", "b.Exit"}));
}

TEST_F(EventSystemTest, PointerOverInterfaceIsAnsweredPerFinger) {
    ImageAt("panel", root(), {-250, 0}, {400, 400});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
    Touch({250, 250}, TouchPhase::Began, 0);
    Touch({800, 250}, TouchPhase::Began, 3);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(-1));  // the mouse is finger 0
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
    Input::SimulateTouch(0, {250, 250}, TouchPhase::Ended);
    h.Frame();
    // The answer holds through the frame that handles the lift, so code asking in that frame can
    // still tell that the touch was on the interface.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));  // still, in the frame it lifts
    h.Frame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, ButtonClickListenersCanBeAddedRemovedAndDieWithTheirOwner) {
    Image* img = ImageAt("ok", root(), {0, 0}, {200, 100});
    auto* button = img->gameObject().AddComponent<Button>();
    int a = 0, b = 0, owned = 0;
    int idA = button->onClick.AddListener([&] { ++a; });
    button->onClick.AddListener([&] { ++b; });
    GameObject* screen = GameObject::Create("screen");
    button->onClick.AddListener(*screen, [&] { ++owned; });

    Tap({500, 250});
    EXPECT_EQ((std::vector{a, b, owned}), (std::vector{1, 1, 1}));
    EXPECT_TRUE(button->onClick.RemoveListener(idA));
    DestroyImmediate(screen);
    Tap({500, 250});
    // Only b's listener is left: a's was removed by id, and the third died with the screen object
    // it was bound to.
    EXPECT_EQ((std::vector{a, b, owned}), (std::vector{1, 2, 1}));
    EXPECT_EQ(button->onClick.listenerCount(), 1);

    // Not interactable, by its own flag or a canvas group above: no clicks, disabled tint.
    button->interactable = false;
    Tap({500, 250});
    // Switched back on so that the canvas group alone has to block the next tap.
    button->interactable = true;
    root().gameObject().AddComponent<CanvasGroup>()->interactable = false;
    Tap({500, 250});
    h.Seconds(0.2);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(button->currentState(), Selectable::State::Disabled);
    EXPECT_EQ(img->tint(), button->colors.disabledColor);
}

TEST_F(EventSystemTest, AButtonDestroyedByItsOwnClickEndsTheTouchQuietly) {
    Image* img = ImageAt("close", root(), {0, 0}, {200, 100});
    auto* button = img->gameObject().AddComponent<Button>();
    Probe(img->gameObject());
    // The button was added before the probe, so its click handler runs first and destroys the
    // object halfway through delivery. The event system must then drop the rest of the touch
    // instead of calling the freed probe.
    button->onClick.AddListener([&] { DestroyImmediate(&img->gameObject()); });
    Tap({500, 250});
    // img and button dangle from here on, so the check looks the object up by name.
    EXPECT_EQ(h.world().FindObject("close"), nullptr);
    // The probe after the button on the same object is gone too: no click, no exit for it.
    EXPECT_EQ(log, (Log{"close.Enter", "close.Down", "close.Up"}));
    Tap({500, 250});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, ButtonTintsWhilePressed) {
    Image* img = ImageAt("ok", root(), {0, 0}, {200, 100});
    auto* button = img->gameObject().AddComponent<Button>();
    button->colors.fadeDuration = 0.1f;
    h.Frame();
    EXPECT_EQ(img->tint(), Color::White());
    Touch({500, 250}, TouchPhase::Began);
    // Twice the fade time, so the tint has arrived and can be compared exactly.
    h.Seconds(0.2);
    EXPECT_EQ(img->tint(), button->colors.pressedColor);
    Touch({500, 250}, TouchPhase::Ended);
    h.Seconds(0.2);
    EXPECT_EQ(img->tint(), button->colors.normalColor);
}

// A button inside a scroll view: a small wobble still clicks, a swipe scrolls instead.
TEST_F(EventSystemTest, DragPastTheThresholdScrollsInsteadOfClicking) {
    RectTransform* view = Element("view", root(), {0, 0}, {400, 200});
    view->gameObject().AddComponent<Image>();
    RectTransform* content =
        Element("content", view->transform(), {0, 0}, {0, 1000}, {0, 1}, {1, 1}, {0.5f, 1});
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    // The view's top edge is at screen y 250 + 100 = 350, and content hangs from it by its top
    // pivot.
    Image* img = ImageAt("item", content->transform(), {0, 0}, {200, 80});
    img->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    img->rectTransform()->anchoredPosition = {0, -100};  // at screen y 250
    auto* button = img->gameObject().AddComponent<Button>();
    Probe(img->gameObject());
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // A wobble of about 6 units stays below the drag threshold.
    Swipe({500, 250}, {505, 254}, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(content->anchoredPosition.y, 0);

    log.clear();
    Swipe({500, 250}, {500, 350}, 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(content->anchoredPosition.y, 90);
    // The item travels up with the finger and stays under it, so no Exit comes before Up. Click is
    // missing because the press had turned into a drag.
    EXPECT_EQ(log, (Log{"item.Enter", "item.Down", "item.Up", "item.Exit"}));
}

}  // namespace
}  // namespace engine::testing
