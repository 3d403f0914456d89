/*
 * Drives the customisation screens as a player would and checks what is shown, stored and paid.
 * Garage builds the screens and a showroom car and opens the flow; a test then goes from the hub
 * into the paint, decal or rim screen, previews, and buys or backs out. A purchase writes the
 * car's record and the lower balance to the store, and a later load puts that record on a newly
 * built car. UserData is static, so each test sets it up and resets it, and frames are run between
 * screen changes and the steps that follow.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Prefab.h"
#include "engine/core/TestHarness.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/CarBuilder.h"
#include "game/customize/CarCustomizeApplier.h"
#include "game/customize/CarCustomizeKeeper.h"
#include "game/customize/CarCustomizeStore.h"
#include "game/customize/ColorPicker.h"
#include "game/customize/CustomizeColorUIController.h"
#include "game/customize/CustomizeDecalUIController.h"
#include "game/customize/CustomizeFlow.h"
#include "game/customize/CustomizeRimUIController.h"
#include "game/customize/CustomizeUIController.h"
#include "game/customize/SelectOptionPanel.h"
#include "game/customize/WheelCatalog.h"
#include "game/menu/CarCatalog.h"
#include "game/profile/UserData.h"
#include "scenes/cars/CarFactory.h"
#include "scenes/menu/CustomizeScreens.h"
#include "scenes/menu/CustomizeShowroom.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::Color;

// One launch of the game on a given database file; two in sequence on the same file act as a
// restart. The static UserData outlives a run within the test process, so it is cleared before
// Load reads from the newly set store.
struct GameRun {
    engine::Harness h;
    explicit GameRun(const fs::path& db) {
        h.engine().SetStore(engine::SqliteStore::Open(db.string()));
        UserData::current.reset();
        UserData::isLoaded = false;
        UserData::Load(false);
    }
    // Quits without the usual save on quit, as a killed game would.
    ~GameRun() {
        UserData::current.reset();
        UserData::isLoaded = false;
    }
};

// An open garage with a body material of its own. The flow's callback captures this, so a Garage
// must stay where it was constructed for as long as the flow can still close.
struct Garage {
    engine::GameObject* car = nullptr;
    engine::MaterialPtr paint = std::make_shared<engine::Material>("CarBody");
    scenes::CustomizeScreens screens;
    int closed = 0;
    explicit Garage(engine::Harness& h) {
        // The blue that must return when a preview is abandoned.
        paint->SetColor("_MainColor", Color(0.2f, 0.2f, 0.8f, 1));
        auto* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        screens = scenes::BuildCustomizeScreens(root->transform());
        car = scenes::BuildShowroomCar(nullptr, paint);
        h.Frame();
        screens.flow->Open(*car, "car_01", [this] { ++closed; });
        h.Frames(30);
    }
    // The colour that the first painted slot resolves to. It goes through the keeper's lists, so
    // it also sees a colour that lies in a property block and not in paint.
    Color Shown() const {
        auto* keeper = car->GetComponent<CarCustomizeKeeper>();
        return keeper->renderers[0]
            ->ResolvedProperties(keeper->materialIndices[0])
            .GetColor("_MainColor", Color::Clear());
    }
};

TEST(CustomizeAcrossRuns, BoughtPaintAndWheelsSurviveARestartAndReachThePlayCar) {
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("velkaro_custom_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path db = dir / "prefs.sqlite3";
    {
        GameRun run(db);
        // Pays for paint and wheels at 100 apiece and leaves 50.
        UserData::current->cash = 250;
        UserData::Save();
        Garage g(run.h);
        // Paint: preview red, leave, nothing bought and the look is back.
        g.screens.hub->OpenCustomizeColor();
        run.h.Frames(30);
        g.screens.paint->colorPicker->SetColor(Color(1, 0, 0));
        // An open preview writes into the body material itself, which is why backing out has to
        // restore it.
        EXPECT_EQ(g.paint->GetColor("_MainColor"), Color(1, 0, 0, 1));
        g.screens.flow->Back();
        run.h.Frames(30);
        EXPECT_EQ(g.paint->GetColor("_MainColor"), Color(0.2f, 0.2f, 0.8f, 1));
        EXPECT_TRUE(g.screens.hub->IsActive());
        // Paint green and buy it.
        g.screens.hub->OpenCustomizeColor();
        run.h.Frames(30);
        g.screens.paint->colorPicker->SetColor(Color(0, 1, 0));
        g.screens.paint->Paint();
        run.h.Frames(30);
        // Wheels: the third rim, bought.
        g.screens.hub->OpenCustomizeRim();
        run.h.Frames(30);
        // Two steps from index 0 reach index 2, the third rim, Rim_030.
        g.screens.rim->selectWheelPanel->Next();
        g.screens.rim->selectWheelPanel->Next();
        g.screens.rim->Apply();
        run.h.Frames(30);
        EXPECT_EQ(UserData::current->cash, 50);
        g.screens.flow->Back();  // leave the hub
        run.h.Frames(30);
        EXPECT_EQ(g.closed, 1);
        // With the flow closed, the green comes from the car's own properties; the material is
        // back at blue.
        EXPECT_EQ(g.Shown(), Color(0, 1, 0, 1));
        // Other cars sharing the body material keep their own look.
        EXPECT_EQ(g.paint->GetColor("_MainColor"), Color(0.2f, 0.2f, 0.8f, 1));
    }
    {
        GameRun run(db);
        EXPECT_EQ(UserData::current->cash, 50);  // saved with the purchase
        engine::CarBlueprint bp;
        bp.bodyMesh = engine::MakeBoxMesh(bp.chassisSize);
        // A new material that is given no colour here, so the green has to come from the stored
        // record.
        bp.bodyMaterials = {std::make_shared<engine::Material>("CarBody")};
        auto* playCar = engine::GameObject::Create("Player");
        engine::BuildCar(*playCar, bp);
        ASSERT_TRUE(CarCustomizeApplier::LoadAndApply(*playCar, "car_01"));
        auto* keeper = playCar->GetComponent<CarCustomizeKeeper>();
        EXPECT_EQ(keeper->renderers[0]->ResolvedProperties(0).GetColor("_MainColor"),
                  Color(0, 1, 0, 1));
        EXPECT_EQ(keeper->property.rimId, "Rim_030");

        Garage g(run.h);  // the garage opens on the bought look too
        EXPECT_EQ(g.paint->GetColor("_MainColor"), Color(0, 1, 0, 1));
        EXPECT_EQ(g.screens.rim->wheelIndex, 2);
    }
    fs::remove_all(dir);
}

// A kill between two saves would keep the new look and the old cash: each purchase is one.
TEST(CustomizeAcrossRuns, EachPurchaseSavesTheLookAndTheBalanceInOneTransaction) {
    engine::Harness h;
    auto owned = std::make_unique<engine::MemoryStore>();
    // The engine takes over the store below. This reference stays valid because moving a
    // unique_ptr leaves the object where it is.
    engine::MemoryStore& store = *owned;
    h.engine().SetStore(std::move(owned));
    UserData::current.reset();
    UserData::isLoaded = false;
    UserData::Load(false);
    UserData::current->cash = 1000;
    Garage g(h);
    // open points to the hub method that leads to a screen, and buy calls that screen's purchase.
    struct Purchase {
        const char* what;
        void (CustomizeUIController::*open)();
        std::function<void()> buy;
    } purchases[] = {
        {"paint", &CustomizeUIController::OpenCustomizeColor, [&] { g.screens.paint->Paint(); }},
        {"decal", &CustomizeUIController::OpenCustomizeDecal, [&] { g.screens.decal->Paint(); }},
        {"wheels", &CustomizeUIController::OpenCustomizeRim, [&] { g.screens.rim->Apply(); }},
    };
    for (const Purchase& p : purchases) {
        SCOPED_TRACE(p.what);
        (g.screens.hub->*p.open)();
        h.Frames(30);
        // Counted once the screen is open, so that saves made on the way in are not taken for the
        // purchase's own.
        const int saves = store.SaveCount();
        const int cash = UserData::current->cash;
        p.buy();
        EXPECT_EQ(store.SaveCount() - saves, 1);
        // A purchase costs 100 even with the selection left as it was, so the balance runs 1000,
        // 900, 800, 700.
        EXPECT_EQ(UserData::current->cash, cash - 100);
        // Reads the balance from the stored text and not from memory, so it checks what that one
        // save wrote.
        EXPECT_NE(
            store.GetString(UserData::kStoreKey).find("\"cash\":" + std::to_string(cash - 100)),
            std::string::npos);
        EXPECT_TRUE(store.HasKey(CarCustomizeStore::Key("car_01")));
        h.Frames(30);
    }
    UserData::current.reset();
    UserData::isLoaded = false;
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(CustomizeKeys, ReturnOpensTheFocusedEntryAndEscapeWalksBackOut) {
    engine::Harness h;
    // Input state is static; it is cleared here and again at the end so that no key carries over
    // between tests.
    engine::Input::Reset();
    h.engine().System<engine::InputSystem>();
    UserData::current = std::make_unique<UserData>();
    Garage g(h);
    // The key is down for one frame, and 40 more frames pass after its release before the next
    // step.
    auto tap = [&](engine::KeyCode key) {
        engine::Input::SimulateKey(key, true);
        h.Frame();
        engine::Input::SimulateKey(key, false);
        h.Frames(40);
    };
    tap(engine::KeyCode::DownArrow);
    tap(engine::KeyCode::DownArrow);
    tap(engine::KeyCode::Return);
    EXPECT_TRUE(g.screens.rim->IsActive());
    EXPECT_FALSE(g.screens.hub->IsActive());
    tap(engine::KeyCode::RightArrow);
    EXPECT_EQ(g.screens.rim->wheelIndex, 1);
    tap(engine::KeyCode::Escape);
    EXPECT_FALSE(g.screens.rim->IsActive());
    EXPECT_TRUE(g.screens.hub->IsActive());
    EXPECT_EQ(g.screens.rim->wheelIndex, 0);  // not bought: put back
    // The first Escape led from the rim screen to the hub; this one leaves the hub and runs the
    // close callback once.
    tap(engine::KeyCode::Escape);
    EXPECT_FALSE(g.screens.hub->IsActive());
    EXPECT_EQ(g.closed, 1);
    UserData::current.reset();
    engine::Input::Reset();
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A catalogue car as the garage and the play scene make it: its own rims and tyres.
TEST(CustomizeGarageModel, OwnWheelsComeBackUnlessCatalogueWheelsAreBought) {
    engine::Harness h;
    UserData::current = std::make_unique<UserData>();
    UserData::current->cash = 500;
    engine::GameObject* root = engine::Instantiate(scenes::CarPrefab(CarCatalog::DefaultCar()));
    engine::Transform* mount = root->transform().Find("Wheel FR");
    ASSERT_NE(mount, nullptr);
    // Compared by identity below. The pointer stays usable because a preview deactivates the car's
    // own rim and does not destroy it.
    engine::GameObject* ownRim = &mount->GetChild(0)->gameObject();

    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    scenes::CustomizeScreens screens = scenes::BuildCustomizeScreens(canvas->transform());
    h.Frame();
    screens.flow->Open(*root, "car_default", nullptr);
    h.Frames(30);
    screens.hub->OpenCustomizeRim();
    h.Frames(30);
    EXPECT_EQ(screens.rim->selectWheelPanel->index, 0);  // its own wheels come first
    // Index 0 stands for the car's own wheels, so the first catalogue rim, Rim_010, is at index 1.
    screens.rim->selectWheelPanel->Next();
    EXPECT_EQ(WheelCatalog::InstalledId(*mount, 0), "Rim_010");
    EXPECT_FALSE(ownRim->activeSelf());
    screens.rim->Hide();  // not bought
    EXPECT_EQ(&mount->GetChild(0)->gameObject(), ownRim);
    EXPECT_TRUE(ownRim->activeSelf());
    EXPECT_EQ(mount->GetChild(1)->gameObject().name, "Tire");
    h.Frames(30);

    // Paint bought: the own wheels stay, and so does the record's "no catalogue wheels".
    screens.hub->OpenCustomizeColor();
    h.Frames(30);
    screens.paint->Paint();
    h.Frames(30);
    EXPECT_EQ(&mount->GetChild(0)->gameObject(), ownRim);
    auto* keeper = root->GetComponent<CarCustomizeKeeper>();
    // An empty rimId means the car's own wheels. If buying paint stored a catalogue id here, the
    // next load would replace them.
    EXPECT_TRUE(keeper->property.rimId.empty());
    EXPECT_EQ(UserData::current->cash, 400);

    // A catalogue rim bought, then the next launch's garage car with it: its own wheels are
    // still there to be chosen and bought back.
    screens.hub->OpenCustomizeRim();
    h.Frames(30);
    screens.rim->selectWheelPanel->Next();
    screens.rim->Apply();
    h.Frames(30);
    screens.flow->Back();
    h.Frames(30);
    EXPECT_EQ(CarCustomizeStore::Load("car_default", {})->rimId, "Rim_010");
    engine::GameObject* next = engine::Instantiate(scenes::CarPrefab(CarCatalog::DefaultCar()));
    ASSERT_TRUE(CarCustomizeApplier::LoadAndApply(*next, "car_default"));
    engine::Transform* nextMount = next->transform().Find("Wheel FR");
    EXPECT_EQ(WheelCatalog::InstalledId(*nextMount, 0), "Rim_010");
    // The same screens now serve the second car; Back above closed the flow on the first.
    screens.flow->Open(*next, "car_default", nullptr);
    h.Frames(30);
    screens.hub->OpenCustomizeRim();
    h.Frames(30);
    EXPECT_EQ(screens.rim->selectWheelPanel->index, 1);
    screens.rim->selectWheelPanel->Prev();
    screens.rim->Apply();
    h.Frames(30);
    // ownRim belongs to the first car, so this car's rim is recognised by its name.
    EXPECT_EQ(nextMount->GetChild(0)->gameObject().name, "Rim");
    EXPECT_TRUE(nextMount->GetChild(0)->gameObject().activeSelf());
    EXPECT_TRUE(CarCustomizeStore::Load("car_default", {})->rimId.empty());
    // Paint, the catalogue rim and the return to the own wheels were paid for: 500 - 3 * 100 =
    // 200.
    EXPECT_EQ(UserData::current->cash, 200);
    UserData::current.reset();
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A catalogue car that wears a decal of its own: the decal screen opens on it, and a tint
// bought without moving the selector keeps it; a catalogue decal bought later can be undone.
TEST(CustomizeGarageModel, TheCarsOwnDecalIsTheFirstChoiceAndSurvivesATintPurchase) {
    engine::Harness h;
    UserData::current = std::make_unique<UserData>();
    UserData::current->cash = 500;
    const CarEntry* entry = CarCatalog::Game().Find("car_2");
    ASSERT_NE(entry, nullptr);
    // Stops here if the catalogue entry no longer has a decal of its own, since the rest depends
    // on it.
    ASSERT_EQ(entry->look.decal, "band");
    engine::GameObject* root = engine::Instantiate(scenes::CarPrefab(*entry));
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    scenes::CustomizeScreens screens = scenes::BuildCustomizeScreens(canvas->transform());
    h.Frame();
    screens.flow->Open(*root, "car_2", nullptr);
    auto* keeper = root->GetComponent<CarCustomizeKeeper>();
    ASSERT_FALSE(keeper->renderers.empty());
    // Looks the texture up anew on each call, so it follows purchases and the closing of the flow.
    auto shownDecal = [&] {
        return keeper->renderers[0]
            ->ResolvedProperties(keeper->materialIndices[0])
            .GetTexture("_MainTex");
    };
    // Taken before a choice is made; this is the picture that must be back at the end.
    const engine::TexturePtr own = shownDecal();
    ASSERT_TRUE(own);
    h.Frames(30);

    screens.hub->OpenCustomizeDecal();
    h.Frames(30);
    EXPECT_EQ(screens.decal->selectDecalPanel->index, 0);
    EXPECT_EQ(screens.decal->choices.Texture(0), own);
    // The car's own decal comes before the catalogue, so catalogue index i is choice i + 1.
    EXPECT_EQ(screens.decal->choices.Count(), DecalCatalog::Count() + 1);
    screens.decal->colorPicker->SetColor(Color(1, 0, 0));
    screens.decal->Paint();
    h.Frames(30);
    // Empty stands for the car's own decal; buying a tint must not store a catalogue id in its
    // place.
    EXPECT_TRUE(keeper->property.decalTextureId.empty());
    EXPECT_EQ(shownDecal(), own);

    // Stars bought, then the car's own picture bought back.
    screens.hub->OpenCustomizeDecal();
    h.Frames(30);
    // One more than the catalogue index, for the own decal in front. The record still names no
    // decal, so the steps below start from choice 0.
    const int stars = DecalCatalog::IndexOf("Decal_Stars") + 1;
    for (int i = 0; i < stars; ++i) screens.decal->selectDecalPanel->Next();
    screens.decal->Paint();
    h.Frames(30);
    EXPECT_EQ(keeper->property.decalTextureId, "Decal_Stars");
    screens.flow->Back();
    h.Frames(30);
    EXPECT_EQ(shownDecal(), DecalCatalog::Texture(DecalCatalog::IndexOf("Decal_Stars")));
    screens.flow->Open(*root, "car_2", nullptr);
    h.Frames(30);
    screens.hub->OpenCustomizeDecal();
    h.Frames(30);
    // The screen reopens on the bought decal, so the same number of steps back reaches the car's
    // own.
    EXPECT_EQ(screens.decal->selectDecalPanel->index, stars);
    for (int i = 0; i < stars; ++i) screens.decal->selectDecalPanel->Prev();
    screens.decal->Paint();
    h.Frames(30);
    screens.flow->Back();
    h.Frames(30);
    EXPECT_TRUE(keeper->property.decalTextureId.empty());
    EXPECT_EQ(shownDecal(), own);
    // The tint, the stars and the own picture cost 100 each: 500 - 300 = 200.
    EXPECT_EQ(UserData::current->cash, 200);
    UserData::current.reset();
}

}  // namespace
}  // namespace game
