/*
 * Builds the garage's preview cars and roster tiles, shows one car at a time and handles
 * unlocking. Awake spawns the cars, then the tiles that read their names and prices, then shows
 * the profile's selected car. Tapping a tile calls ShowSelectedCar, which sets currentCarSelected
 * and lets UpdateCarFrameState choose the unlock button. OnClickUnlockCar takes payment or counts
 * a watched ad, and UnlockCarInternal then records ownership. Cars and tiles are both looked up by
 * their position in arPrefabCar, so the order of that list matters.
 */
#include "game/menu/GarageController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/DetachablePart.h"
#include "game/customize/CarCustomizeApplier.h"
#include "game/menu/CarUIFrame.h"
#include "game/menu/LoadingManager.h"
#include "game/profile/Balance.h"
#include "game/profile/CarInfoData.h"
#include "game/profile/UserData.h"
#include "game/services/AdManager.h"
#include "game/services/AppEventTracker.h"

namespace game {

using engine::GameObject;
using engine::Log;
using engine::Vec3;

engine::Ref<GarageController> GarageController::Instance;
engine::Ref<GarageUIController> GarageUIController::Instance;

namespace {

// Falls back to a default-constructed profile, so callers can use the reference without a check.
UserData& Profile() {
    if (!UserData::current) UserData::current = std::make_unique<UserData>();
    return *UserData::current;
}

// Both parameters are taken by value so that they live in the coroutine's own frame; a reference
// could dangle by the time the wait ends.
engine::Routine After(float delay, std::function<void()> action) {
    co_await engine::WaitForSeconds(delay);
    if (action) action();
}

engine::Text* ChildText(GameObject* o, int child) {
    if (!o || o->transform().childCount() <= child) return nullptr;
    return o->transform().GetChild(child)->gameObject().GetComponent<engine::Text>();
}

}  // namespace

void GarageController::Awake() {
    Instance = this;
    // The order matters: InitCarUI reads CarInfoData from the cars InitCar spawned, and
    // ShowSelectedCar needs both lists filled.
    InitCar();
    InitCarUI();
    ShowSelectedCar(Profile().currentCarSelected);
}

void GarageController::OnDestroy() {
    // Another garage may already have registered itself in its Awake; clearing Instance
    // unconditionally would drop that one.
    if (Instance.Get() == this) Instance = nullptr;
}

void GarageController::DelayDoFunction(float delay, std::function<void()> action) {
    StartCoroutine(After(delay, std::move(action)));
}

void GarageController::InitCar() {
    for (const engine::Prefab& prefab : arPrefabCar) {
        GameObject* car = engine::Instantiate(prefab, tfCar.Get());
        car->transform().SetLocalPosition(Vec3(0));
        car->transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
        car->transform().SetLocalScale(Vec3(1));
        // The display car is not driven, so its controller is switched off and the wheels are
        // placed by hand. A suspension travel of 0.2 puts a wheel 0.11 below its mount.
        if (auto* controller = car->GetComponent<engine::CarController>()) {
            controller->engineRunning = false;
            controller->SetEnabled(false);
            // A display car stands on its wheels at rest, half way into the suspension.
            for (const engine::CarWheel& w : controller->wheels)
                if (w.visual)
                    w.visual->SetLocalPosition(w.mount - Vec3(0, w.suspensionTravel * 0.55f, 0));
        }
        if (auto* body = car->GetComponent<engine::Rigidbody>()) {
            body->drag = 1;
            body->angularDrag = 100;
            // Our preview floor is the turntable, not a collider: keep the car where it stands.
            body->SetKinematic(true);
        }
        // The car could be destroyed during the one-second wait, so the callback keeps a Ref and
        // tests it.
        engine::Ref<GameObject> ref = car;
        DelayDoFunction(1, [this, ref] {
            if (ref) StripCar(*ref);
        });
        // The paint, decal, wheels and ride height the player bought for this car.
        CarCustomizeApplier::LoadAndApply(*car, prefab.name);
        // Every car starts hidden, leaving ShowSelectedCar to reveal one. Appending once per
        // prefab keeps a car's index equal to its prefab's index.
        car->SetActive(false);
        listCars.push_back(car);
    }
}

// Turns a drivable car into a still model: detachable parts lose their script and their own
// physics body, and particle objects are switched off.
void GarageController::StripCar(GameObject& car) {
    for (auto* part : car.GetComponentsInChildren<engine::DetachablePart>()) {
        part->SetEnabled(false);
        if (auto* body = part->body()) engine::Destroy(body);
    }
    for (auto* particles : car.GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->gameObject().SetActive(false);
}

void GarageController::InitCarUI() {
    const auto& owned = Profile().carData.carIds;
    for (size_t i = 0; i < arPrefabCar.size(); ++i) {
        GameObject* tile = engine::Instantiate(prefabCarUI, tfCarUI.Get());
        auto* frame = tile->GetComponent<CarUIFrame>();
        if (!frame) {
            Log::Error("The garage tile template has no CarUIFrame");
            continue;
        }
        // The listener outlives the loop, so it captures its own copy of the index.
        int index = int(i);
        if (frame->button)
            frame->button->onClick.AddListener([this, index] { ShowSelectedCar(index); });
        frame->index = index;
        // The car's own CarInfoData is the preferred source for the id and prices. Without it the
        // prefab name serves as the id and the tile keeps its default costs.
        const CarInfoData* info =
            i < listCars.size() && listCars[i] ? listCars[i]->GetComponent<CarInfoData>() : nullptr;
        frame->id = info ? info->name : arPrefabCar[i].name;
        if (frame->imgCarFrame && i < arSpriteCarUI.size())
            frame->imgCarFrame->sprite = arSpriteCarUI[i];
        if (info) {
            frame->costCash = info->priceCash;
            frame->costAds = info->priceAds;
            frame->costDiamond = info->priceDiamond;
        }
        // Ownership is matched by id string, so frame->id must be spelled exactly as the profile
        // stores it; a mismatch shows an owned car as locked.
        bool isOwned = std::find(owned.begin(), owned.end(), frame->id) != owned.end();
        frame->SetLocked(!isOwned);
        listCarUIFrames.push_back(frame);
    }
    // This closing tile is not added to listCarUIFrames, so it has no index and cannot be
    // selected.
    if (prefabCarBackup) engine::Instantiate(prefabCarBackup, tfCarUI.Get());
}

// Changes only what is previewed: the profile's currentCarSelected is not written here, so
// browsing does not alter the stored choice. An id outside the list falls back to car 0, and an
// empty list shows nothing.
void GarageController::ShowSelectedCar(int id) {
    if (id < 0 || id >= int(listCars.size())) {
        // A stored index from a longer roster: show the default car instead of nothing.
        Log::Warning("ShowSelectedCar: no car " + std::to_string(id) + "; showing car 0");
        id = 0;
        if (listCars.empty()) return;
    }
    // Hiding all the cars first means the previous one need not be remembered.
    for (auto& car : listCars)
        if (car) car->SetActive(false);
    GameObject* car = listCars[size_t(id)].Get();
    if (!car) return;
    car->SetActive(true);
    if (auto* info = car->GetComponent<CarInfoData>()) SetCarInfo(*info);
    if (!listCarUIFrames.empty() && id < int(listCarUIFrames.size()) &&
        listCarUIFrames[size_t(id)]) {
        // Must be set before UpdateCarFrameState, because the ad progress label further down reads
        // its car id from currentCarSelected. All tiles return to normal size first, so only the
        // chosen one stands out.
        currentCarSelected = listCarUIFrames[size_t(id)];
        for (auto& tile : listCarUIFrames)
            if (tile) tile->transform().SetLocalScale(Vec3(1));
        currentCarSelected->transform().SetLocalScale(Vec3(1.1f));
        UpdateCarFrameState(*currentCarSelected);
    }
    engine::Ref<GameObject> ref = car;
    DelayDoFunction(1, [ref] {
        if (!ref) return;
        if (auto* body = ref->GetComponent<engine::Rigidbody>()) body->drag = 100;
    });
    // Listeners get the index after the fallback: a request for car 12 in a list of 10 is reported
    // as 0.
    if (onCarShown) onCarShown(id);
}

void GarageController::SetCarInfo(const CarInfoData& carData) {
    if (textCarName) textCarName->text = carData.name;
    // Each row ties a stat's label and bar to its value by reference, so one loop fills all four
    // and skips missing widgets.
    struct Stat {
        engine::Ref<engine::Text>& text;
        engine::Ref<engine::Image>& fill;
        int32_t value;
    } stats[] = {{textSpeed, fillSpeed, carData.speed},
                 {textPower, fillPower, carData.power},
                 {textBrake, fillBrake, carData.brake},
                 {textDrift, fillDrift, carData.drift}};
    for (Stat& s : stats) {
        if (s.text) s.text->text = std::to_string(s.value);
        // Stats are drawn against a full bar of 100, so 75 fills it to 0.75.
        if (s.fill) s.fill->fillAmount = float(s.value) / 100.0f;
    }
}

// A locked tile shows its price or ad progress, and an owned one hides both unlock buttons. The
// diamond price is passed as 0, so no diamond button appears from here.
void GarageController::UpdateCarFrameState(CarUIFrame& tile) {
    if (tile.isLock) {
        SetButtonUnlockCar(tile.costCash, 0, tile.costAds);
    } else {
        if (buttonUnlockCarCash) buttonUnlockCarCash->SetActive(false);
        if (buttonUnlockCarAds) buttonUnlockCarAds->SetActive(false);
    }
}

// Cash takes precedence: a car with both a cash price and an ad count shows only the cash button.
// If both are zero, neither button stays visible.
void GarageController::SetButtonUnlockCar(int cash, int /*diamond*/, int ads) {
    if (buttonUnlockCarCash) buttonUnlockCarCash->SetActive(cash > 0);
    if (buttonUnlockCarAds) buttonUnlockCarAds->SetActive(ads > 0);
    if (cash > 0) {
        if (buttonUnlockCarAds) buttonUnlockCarAds->SetActive(false);
        engine::Text* price = ChildText(buttonUnlockCarCash.Get(), 0);
        if (price) price->text = std::to_string(cash);
        GameObject* button = buttonUnlockCarCash.Get();
        // Runs after the price is written, since preferredWidth depends on the new text.
        if (price && button && button->transform().childCount() > 1) {
            auto* icon =
                button->transform().GetChild(1)->gameObject().GetComponent<engine::RectTransform>();
            auto* text = price->gameObject().GetComponent<engine::RectTransform>();
            // The sums treat the icon's position as its centre and the text's as its left edge. An
            // icon at 0 with width 40 starts at -20; text at 30 with width 90 ends at 120. The
            // middle is 50, so both move left by 50 and the group spans -70 to 70. Running it
            // again with the same price gives a middle of 0 and moves nothing.
            if (icon && text) {
                // Centre the icon and the price as one group.
                float left = icon->anchoredPosition.x - icon->sizeDelta.x * 0.5f;
                float right = text->anchoredPosition.x + price->preferredWidth();
                float middle = (left + right) * 0.5f;
                icon->anchoredPosition.x -= middle;
                text->anchoredPosition.x -= middle;
            }
        }
    } else if (ads > 0) {
        if (buttonUnlockCarCash) buttonUnlockCarCash->SetActive(false);
        if (buttonUnlockCarAds) buttonUnlockCarAds->SetActive(true);
        const std::string carId = currentCarSelected ? currentCarSelected->id : "";
        // Progress is kept per car id in the profile, so it survives switching to another tile.
        int32_t count = Profile().adsData.GetRewardedAdsCount(carId);
        if (engine::Text* progress = ChildText(buttonUnlockCarAds.Get(), 0))
            progress->text = std::to_string(count) + "/" + std::to_string(ads);
        Log::Info(std::to_string(currentCarSelected ? currentCarSelected->index : 0) + " ads " +
                  std::to_string(count));
        const auto& counters = Profile().adsData.rewardedAdCounters;
        for (size_t i = 0; i < counters.size(); ++i)
            Log::Info(std::to_string(i) + " " + std::to_string(counters[i].count));
    }
}

// Currency 0 is cash, 1 is diamonds and 2 is rewarded ads; other values do nothing. A failed Spend
// returns before anything is unlocked, and for cash it also opens the cash offer.
void GarageController::OnClickUnlockCar(int currencyType) {
    if (!currentCarSelected) return;
    engine::Ref<CarUIFrame> tile = currentCarSelected;
    UserData& profile = Profile();
    bool inGarageHome = LoadingManager::Instance()->isInGarageHome;
    switch (currencyType) {
        case 2: {
            AdManager::Instance()->ShowRewardedAd(
                [this, tile] {
                    if (!tile) return;
                    UserData& p = Profile();
                    // The total includes the ad just watched. With a cost of 3 and one ad counted
                    // before, the label becomes 2/3; with two counted before, the total reaches 3
                    // and the car unlocks.
                    int32_t n = p.adsData.GetRewardedAdsCount(tile->id) + 1;
                    p.adsData.AddRewardedAdsCount(tile->id, 1);
                    if (n < tile->costAds) {
                        if (engine::Text* progress = ChildText(buttonUnlockCarAds.Get(), 0))
                            progress->text =
                                std::to_string(n) + "/" + std::to_string(tile->costAds);
                    } else {
                        UnlockCarInternal(2);
                        AppEventTracker::PushEvent_ClickButton(
                            p.currentTrackSelected + 1, LoadingManager::Instance()->isInGarageHome
                                                            ? ButtonName::UnlockCarAdsGarage
                                                            : ButtonName::UnlockCarAdsPlay);
                    }
                },
                "unlock_car");
            break;
        }
        case 1:
            if (!Balance::Spend(profile.diamond, tile->costDiamond)) return;
            UnlockCarInternal(1);
            break;
        case 0:
            if (!Balance::Spend(profile.cash, tile->costCash)) {
                if (openOfferCash) openOfferCash();
                return;
            }
            // The balance has already dropped by now, so the label picks up the reduced amount.
            if (refreshCashUI) refreshCashUI();
            AppEventTracker::PushEvent_ClickButton(
                profile.currentTrackSelected + 1,
                inGarageHome ? ButtonName::UnlockCarCashGarage : ButtonName::UnlockCarCashPlay);
            UnlockCarInternal(0);
            break;
        default:
            break;
    }
}

// Takes no payment itself: callers must have charged the player or counted the ads first. The
// currency type is only passed on to the analytics event.
void GarageController::UnlockCarInternal(int currencyType) {
    if (!currentCarSelected) return;
    int index = currentCarSelected->index;
    std::string id = currentCarSelected->id;
    // The id stored as owned comes from the car's CarInfoData when it has one, the same source
    // InitCarUI uses for tiles, so the car is recognised when the garage is next built.
    if (index >= 0 && index < int(listCars.size()) && listCars[size_t(index)])
        if (auto* info = listCars[size_t(index)]->GetComponent<CarInfoData>()) id = info->name;
    UserData& profile = Profile();
    profile.carData.AddCar(id);
    profile.carData.currentCarShownIndex = index;
    // The tile is unlocked before the refresh, because UpdateCarFrameState picks the buttons by
    // the tile's lock flag.
    currentCarSelected->SetLocked(false);
    UpdateCarFrameState(*currentCarSelected);
    AppEventTracker::PushEvent_UnlockCar(currencyType, currentCarSelected->id);
}

// Updates the display only; the caller records ownership in the profile, as the daily reward does
// with AddCar. carID is a zero-based tile index, not the string id, so 9 means the tenth tile, and
// an index outside the list is ignored.
void GarageController::UnlockCarExternal(int carID) {
    if (carID >= 0 && carID < int(listCarUIFrames.size()) && listCarUIFrames[size_t(carID)])
        listCarUIFrames[size_t(carID)]->SetLocked(false);
    // The unlocked car may be the one on show, in which case its price button has to go.
    if (currentCarSelected) UpdateCarFrameState(*currentCarSelected);
}

}  // namespace game
