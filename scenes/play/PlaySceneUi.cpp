#include "scenes/play/PlaySceneUi.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/session/UIManager.h"

namespace scenes::play {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

const Color kPanel = Color::Bytes(28, 32, 48, 235);
const Color kRed = Color::Bytes(226, 64, 58);
const Color kGreen = Color::Bytes(64, 190, 96);
const Color kBlue = Color::Bytes(52, 132, 230);
const Color kGold = Color::Bytes(248, 190, 40);

// Each time a popup opens, its card rises into place while the popup fades in.
class PopupAppear : public engine::Component {
  public:
    engine::Ref<RectTransform> card;
    void OnEnable() override {
        if (auto* group = GetComponent<engine::CanvasGroup>()) {
            group->alpha = 0;
            engine::DOFade(*group, 1, 0.25f);
        }
        if (card) {
            card->anchoredPosition = {0, -120};
            engine::DOAnchorPos(*card, {0, 0}, 0.35f).SetEase(engine::Ease::OutBack);
        }
    }
};

GameObject* Node(const std::string& name, engine::Transform* parent) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<RectTransform>();
    return o;
}

RectTransform* Rect(GameObject* o) { return o->GetComponent<RectTransform>(); }

GameObject* Box(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 pos,
                Vec2 size) {
    GameObject* o = Node(name, parent);
    RectTransform* r = Rect(o);
    r->anchorMin = r->anchorMax = anchor;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    return o;
}

engine::Image* Panel(GameObject* o, const Color& c) {
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = engine::ProceduralSprites::RoundedRect();
    image->type = engine::Image::Type::Sliced;
    image->color = c;
    return image;
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text,
                    int size, const Color& c = Color::White()) {
    GameObject* o = Node(name, parent);
    Rect(o)->Stretch();
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->color = c;
    auto* outline = o->AddComponent<engine::Outline>();
    outline->effectColor = Color(0, 0, 0, 0.45f);
    outline->effectDistance = {2, -2};
    return t;
}

// A rounded button with a caption; the object is named after the caption so scripts find it.
engine::Button* MakeButton(engine::Transform* parent, const std::string& caption, const Color& c,
                           Vec2 anchor, Vec2 pos, Vec2 size, float textScale = 0.42f) {
    GameObject* o = Box(caption, parent, anchor, pos, size);
    Panel(o, c);
    auto* button = o->AddComponent<engine::Button>();
    Label(&o->transform(), "Text", caption, int(size.y * textScale));
    return button;
}

// A dimmed full-screen popup with a card in the middle that slides and fades in when shown.
GameObject* Popup(engine::Transform* canvas, const std::string& name, Vec2 cardSize,
                  GameObject*& card) {
    GameObject* root = Node(name, canvas);
    Rect(root)->Stretch();
    root->AddComponent<engine::Image>()->color = Color(0, 0, 0, 0.55f);
    root->AddComponent<engine::CanvasGroup>();
    card = Box("Card", &root->transform(), {0.5f, 0.5f}, {0, 0}, cardSize);
    Panel(card, kPanel);
    auto* appear = root->AddComponent<PopupAppear>();
    appear->card = Rect(card);
    root->SetActive(false);
    return root;
}

// Fades its canvas group out over the last half second, then removes its object.
class ScreenMessage : public engine::Component {
  public:
    float seconds = 4;
    void Start() override { StartCoroutine(Run()); }

  private:
    engine::Routine Run() {
        co_await engine::WaitForSecondsRealtime(std::max(0.0f, seconds - 0.5f));
        if (auto* group = GetComponent<engine::CanvasGroup>())
            engine::DOFade(*group, 0, 0.5f).SetUpdate(true);
        co_await engine::WaitForSecondsRealtime(0.5f);
        engine::Destroy(&gameObject());
    }
};

}  // namespace

GameObject* BuildPlayUi(game::UIManager& ui, const std::string& levelTitle) {
    GameObject* root = Node("PlayUI", nullptr);
    root->AddComponent<engine::Canvas>()->sortingOrder = 60;  // above the in-play screens
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    engine::Transform* canvas = &root->transform();
    engine::Ref<game::UIManager> hub(&ui);

    // Intro overlay: the level's name and a skip button.
    GameObject* intro = Node("PopupIntro", canvas);
    Rect(intro)->Stretch();
    GameObject* banner = Box("Banner", &intro->transform(), {0.5f, 1}, {0, -110}, {720, 120});
    Panel(banner, Color(0, 0, 0, 0.45f));
    Label(&banner->transform(), "TextLevel", levelTitle, 56, kGold);
    engine::Button* skip =
        MakeButton(&intro->transform(), "SKIP", Color(1, 1, 1, 0.22f), {1, 0}, {-170, 280}, {240, 96});
    skip->onClick.AddListener(ui, [hub] {
        if (hub) hub->OnSkipIntro();
    });
    intro->SetActive(false);
    ui.popupIntro = intro;

    // Lose popup.
    GameObject* card = nullptr;
    GameObject* lose = Popup(canvas, "PopupLose", {860, 620}, card);
    engine::Transform* c = &card->transform();
    GameObject* title = Box("Title", c, {0.5f, 1}, {0, -90}, {800, 110});
    Label(&title->transform(), "Text", "YOU FELL OFF!", 72, kRed);
    GameObject* sub = Box("Subtitle", c, {0.5f, 1}, {0, -175}, {800, 60});
    Label(&sub->transform(), "Text", levelTitle, 38, Color(1, 1, 1, 0.8f));
    engine::Button* retry = MakeButton(c, "RETRY", kGreen, {0.5f, 0.5f}, {0, 10}, {520, 110});
    retry->onClick.AddListener(ui, [hub] {
        if (hub) hub->OnClickRetry();
    });
    engine::Button* skipLevel =
        MakeButton(c, "SKIP LEVEL (AD)", kGold, {0.5f, 0.5f}, {0, -120}, {520, 100});
    skipLevel->onClick.AddListener(ui, [hub] {
        if (hub) hub->OnSkipLevel();
    });
    engine::Button* home = MakeButton(c, "HOME", kBlue, {0.5f, 0}, {-135, 80}, {250, 90});
    home->onClick.AddListener(ui, [hub] {
        if (hub) hub->OnBackHome();
    });
    engine::Button* fix = MakeButton(c, "REPAIR (AD)", Color::Bytes(120, 90, 200), {0.5f, 0},
                                     {135, 80}, {250, 90}, 0.32f);
    fix->onClick.AddListener(ui, [hub] {
        if (hub) hub->OnClickRepairCar();
    });
    ui.popupLose = lose;

    return root;
}

GameObject* ShowScreenMessage(const std::string& text, float seconds) {
    GameObject* root = Node("ScreenMessage", nullptr);
    root->AddComponent<engine::Canvas>()->sortingOrder = 2000;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    GameObject* plate = Box("Plate", &root->transform(), {0.5f, 1}, {0, -90}, {1100, 100});
    Panel(plate, Color(0, 0, 0, 0.7f));
    Label(&plate->transform(), "Text", text, 34);
    root->AddComponent<ScreenMessage>()->seconds = seconds;
    engine::DontDestroyOnLoad(*root);
    return root;
}

}  // namespace scenes::play
