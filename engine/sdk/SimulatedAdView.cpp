/*
 * Builds a canvas with a full-screen ad panel and a banner strip, then copies the simulated
 * network's state onto them in each LateUpdate. Control flows the other way only through the two
 * buttons, which call the network's Click and Close. The network is reached through a lifetime
 * check, so the view can outlast it and then just hides its panels. Create links the view to the
 * network, builds the elements and finally marks the network interactive.
 */
#include "engine/sdk/SimulatedAdView.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

GameObject* Element(const std::string& name, Transform* parent) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<RectTransform>();
    return o;
}

// The text is no raycast target, so a tap on a button's label is left to the button beneath it.
Text* Label(const std::string& name, Transform* parent, int size, const Vec2& at, const Vec2& box) {
    GameObject* o = Element(name, parent);
    auto* r = o->GetComponent<RectTransform>();
    r->anchoredPosition = at;
    r->sizeDelta = box;
    auto* t = o->AddComponent<Text>();
    t->fontSize = size;
    t->raycastTarget = false;
    return t;
}

// The most recently created view, which lets the static ShownBanner answer without an instance.
SimulatedAdView* live = nullptr;

}  // namespace

// Gives no rectangle while the strip is inactive, which includes the time a full-screen ad covers
// it.
std::optional<Rect> SimulatedAdView::ShownBanner() {
    if (!live || !live->banner_ || !live->banner_->activeInHierarchy()) return std::nullopt;
    return live->banner_->GetComponent<RectTransform>()->ScreenBounds();
}

void SimulatedAdView::OnDestroy() {
    // Clears the pointer only if it is this view's, so destroying an older view does not
    // disconnect a newer one.
    if (live == this) live = nullptr;
}

SimulatedAdView* SimulatedAdView::Create(SimulatedAdNetwork& network) {
    GameObject* root = Element("SimulatedAdView", nullptr);
    DontDestroyOnLoad(*root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 32000;  // ads cover every screen of the game
    auto* scaler = root->AddComponent<CanvasScaler>();
    // Sizes and offsets in Build are in units of this 1920 by 1080 reference.
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    auto* view = root->AddComponent<SimulatedAdView>();
    view->network_ = &network;
    // Without this the lifetime pointer would count as expired and Network() would return null.
    view->networkLife_ = network.lifetime();
    view->Build();
    live = view;
    // From here on the network leaves closing to the player; its timer still grants the reward of
    // a rewarded ad.
    network.SetInteractive(true);
    return view;
}

void SimulatedAdView::Build() {
    Transform* root = &transform();

    GameObject* screen = Element("FullScreenAd", root);
    screen->GetComponent<RectTransform>()->Stretch();
    screen->AddComponent<Image>()->color = Color::Bytes(24, 28, 40);  // swallows taps below
    fullScreen_ = screen;
    title_ = Label("Title", &screen->transform(), 64, {0, 220}, {1400, 100});
    Label("Body", &screen->transform(), 40, {0, 60}, {1400, 160})->text =
        "Simulated advertisement\n(local ad network)";
    countdown_ = Label("Countdown", &screen->transform(), 44, {0, -160}, {1200, 80});

    GameObject* learn = Element("LearnMore", &screen->transform());
    learn->GetComponent<RectTransform>()->anchoredPosition = {0, -320};
    learn->GetComponent<RectTransform>()->sizeDelta = {420, 110};
    learn->AddComponent<Image>()->color = Color::Bytes(60, 140, 240);
    // The network is looked up at the click, not captured when the button is built, because it may
    // be gone by then.
    learn->AddComponent<Button>()->onClick.AddListener(*this, [this] {
        if (SimulatedAdNetwork* network = Network()) network->Click();
    });
    Label("Label", &learn->transform(), 40, {0, 0}, {420, 110})->text = "Learn more";

    GameObject* close = Element("Close", &screen->transform());
    auto* closeRect = close->GetComponent<RectTransform>();
    closeRect->AnchorAt({1, 1});
    // Negative offsets move the button inward from the top right corner it is anchored to.
    closeRect->anchoredPosition = {-30, -30};
    closeRect->sizeDelta = {110, 110};
    close->AddComponent<Image>()->color = Color::Bytes(90, 90, 100);
    close->AddComponent<Button>()->onClick.AddListener(*this, [this] {
        if (SimulatedAdNetwork* network = Network()) network->Close();
    });
    Label("Label", &close->transform(), 56, {0, 0}, {110, 110})->text = "X";
    closeButton_ = close;

    GameObject* strip = Element("Banner", root);
    auto* stripRect = strip->GetComponent<RectTransform>();
    stripRect->AnchorAt({0.5f, 0});
    // One and a half times 728 by 90, giving 1092 by 135 reference units.
    stripRect->sizeDelta = {728 * 1.5f, 90 * 1.5f};
    strip->AddComponent<Image>()->color = Color::Bytes(250, 210, 60);
    Text* stripText = Label("Label", &strip->transform(), 40, {0, 0}, {1000, 120});
    stripText->text = "Simulated banner ad";
    stripText->color = Color::Bytes(40, 30, 10);
    banner_ = strip;

    // Both panels start hidden; LateUpdate turns them on when the network has something to show.
    screen->SetActive(false);
    strip->SetActive(false);
}

void SimulatedAdView::LateUpdate() {
    SimulatedAdNetwork* network = Network();
    if (!network) {
        // Nothing left to mirror.
        if (fullScreen_) fullScreen_->SetActive(false);
        if (banner_) banner_->SetActive(false);
        return;
    }
    const auto& shown = network->FullScreen();
    if (fullScreen_) fullScreen_->SetActive(shown.has_value());
    // The strip gives way to a full-screen ad and returns when that ad is hidden; the network's
    // own banner state is not changed by this.
    if (banner_) banner_->SetActive(network->BannerVisible() && !shown);
    if (!shown) return;

    double now = Engine::Current().clock().realtimeSinceStartup;
    // Rounds up, so 4.2 seconds left reads "5" and the text reaches "0" only when the time is up.
    // The lower bound of zero keeps a late frame from showing a negative number.
    auto secondsLeft = [now](double at) {
        return std::to_string(static_cast<int>(std::ceil(std::max(0.0, at - now))));
    };
    bool rewarded = shown->info.format == AdFormat::Rewarded;
    if (title_) title_->text = rewarded ? "Rewarded advertisement" : "Advertisement";
    if (countdown_) {
        if (rewarded)
            countdown_->text = shown->rewardGranted
                                   ? "Reward granted - close the ad"
                                   : "Reward in " + secondsLeft(shown->rewardAt) + " s";
        else
            countdown_->text =
                now >= shown->closableAt ? "" : "Close in " + secondsLeft(shown->closableAt) + " s";
    }
    // Rewarded ads can always be closed (early means no reward); interstitials after a while.
    if (closeButton_) closeButton_->SetActive(rewarded || now >= shown->closableAt);
}

}  // namespace engine
