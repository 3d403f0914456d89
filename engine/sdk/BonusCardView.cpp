/*
 * Builds the bonus card's screen once and then redraws it from the ad client's state on every late
 * update. The view holds no card state of its own: it asks the client whether a card is showing,
 * copies the text and works out the bar from the card's times. A lifetime token from the client
 * tells it when the pointer can no longer be used.
 */
#include "engine/sdk/BonusCardView.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/BonusCardAds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Sets position and size through a RectTransform; callers that want the element to fill its parent
// pass zeros and then call Stretch.
GameObject* Element(const std::string& name, Transform* parent, const Vec2& at, const Vec2& box) {
    GameObject* o = GameObject::Create(name, parent);
    auto* r = o->AddComponent<RectTransform>();
    r->anchoredPosition = at;
    r->sizeDelta = box;
    return o;
}

Text* Label(const std::string& name, Transform* parent, int size, const Vec2& at, const Vec2& box,
            const std::string& text) {
    auto* t = Element(name, parent, at, box)->AddComponent<Text>();
    t->fontSize = size;
    // Text takes no taps, so they fall to the images behind it.
    t->raycastTarget = false;
    t->text = text;
    return t;
}

}  // namespace

BonusCardView* BonusCardView::Create(BonusCardAds& ads) {
    GameObject* root = GameObject::Create("BonusCardView", nullptr);
    root->AddComponent<RectTransform>();
    DontDestroyOnLoad(*root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 32000;  // above every screen of the game
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    auto* view = root->AddComponent<BonusCardView>();
    view->ads_ = &ads;
    // The view survives scene loads and may outlive the client, so Ads() tests this token before
    // handing out the raw pointer.
    view->adsLife_ = ads.lifetime();
    view->Build();
    return view;
}

// Everything visible hangs under the cover, so one SetActive call shows or hides the whole card.
// This component sits on the root instead, which is never switched off here, so hiding the card
// does not disable the code that must show it again.
void BonusCardView::Build() {
    GameObject* cover = Element("BonusCard", &transform(), {0, 0}, {0, 0});
    cover->GetComponent<RectTransform>()->Stretch();
    cover->AddComponent<Image>()->color = Color::Bytes(8, 12, 24, 200);  // swallows taps below
    cover_ = cover;

    GameObject* card = Element("Card", &cover->transform(), {0, 0}, {1000, 460});
    card->AddComponent<Image>()->color = Color::Bytes(32, 40, 62);
    Transform* c = &card->transform();
    Label("Heading", c, 60, {0, 150}, {900, 90}, "BONUS")->color = Color::Bytes(255, 206, 64);
    what_ = Label("What", c, 40, {0, 30}, {900, 130}, "");

    GameObject* track = Element("Track", c, {0, -110}, {760, 28});
    track->AddComponent<Image>()->color = Color::Bytes(16, 20, 34);
    GameObject* fill = Element("Fill", &track->transform(), {0, 0}, {0, 0});
    fill->GetComponent<RectTransform>()->Stretch();
    auto* bar = fill->AddComponent<Image>();
    bar->color = Color::Bytes(90, 200, 120);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    // The fill image spans the whole track; progress changes only fillAmount, not its size.
    bar->fillAmount = 0;
    bar->raycastTarget = false;
    bar_ = bar;
    Label("Note", c, 28, {0, -180}, {900, 50}, "The game is paused")->color =
        Color::Bytes(170, 180, 200);
    cover->SetActive(false);
}

void BonusCardView::LateUpdate() {
    BonusCardAds* ads = Ads();
    // False also when the client is gone, which hides a card left on screen.
    const bool up = ads && ads->Showing();
    if (cover_) cover_->SetActive(up);
    if (!up) return;
    const auto& card = *ads->Showing();
    if (what_) what_->text = card.text;
    // Real time is needed because the client sets the time scale to 0 while the card is up.
    double now = Engine::Current().clock().realtimeSinceStartup;
    // The lower bound avoids dividing by zero for a card of zero length. For a card from 10.0 to
    // 12.5, a time of 11.0 fills the bar to 0.4.
    double span = std::max(1e-6, card.endsAt - card.shownAt);
    if (bar_)
        bar_->fillAmount = static_cast<float>(std::clamp((now - card.shownAt) / span, 0.0, 1.0));
}

}  // namespace engine
