/*
 * Builds the garage in code in one pass: the stage, an orbiting camera, the screen's widgets and
 * the controller, then hands back raw pointers for the caller to bind. The controller is created
 * early and filled piece by piece, which works because the build runs inside a world batch that
 * holds its creation hook back. From then on onCarShown turns a car index into the name, the
 * figures line and the selected tile. The catalog is captured by address in callbacks, so it must
 * outlive the garage.
 */
#include "scenes/menu/GarageScreen.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/sdk/AdMediation.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/cameras/GarageCameraController.h"
#include "game/menu/CarCatalog.h"
#include "game/menu/CarUIFrame.h"
#include "game/menu/GarageController.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"
#include "scenes/cars/CarFactory.h"
#include "scenes/cars/CarThumbnails.h"
#include "scenes/menu/BalanceStrip.h"
#include "scenes/menu/GarageLayout.h"
#include "scenes/menu/ShowcaseFraming.h"
#include "scenes/menu/ShowroomStage.h"
#include "scenes/shared/CoverArt.h"

namespace scenes {

using namespace engine;
namespace PS = engine::ProceduralSprites;
namespace kit = game::kit;

namespace {

// A slanted banner button in the menu's style.
Button* BannerButton(Transform* parent, const std::string& name, const std::string& caption,
                     Vec2 anchor, Vec2 pos, Vec2 size, const Color& tint = Color::White()) {
    kit::ButtonStyle style = kit::ButtonStyle::Flat(tint).Ink(kit::kPlum);
    style.faceSprite = TitleBannerSprite();
    style.pressScale = 0.9f;
    style.labelInset = 0;
    style.shadowAlpha = 0;
    // The caption's size follows the button's height, cut to a whole number: 84 high gives 35. No
    // click handler goes in here; callers add listeners to onClick afterwards.
    return kit::MakeButton(name, kit::At(name, *parent, anchor, pos, size), style, caption,
                           int(size.y * 0.42f), nullptr);
}

// One stat row: name, bar (filled image) and value.
void StatRow(Transform* panel, int row, const char* name, Ref<Text>& value, Ref<Image>& fill) {
    // Row centres sit 62 apart: -70, -132, -194 and -256 from the panel's top. The fourth row ends
    // at -281 in a panel 330 high, just above the price line; a fifth would run into that line.
    RectTransform* r = kit::At(std::string("Stat") + name, *panel, {0, 1}, {24, -70 - row * 62.0f},
                               {472, 50}, {0, 0.5f});
    RectTransform* caption =
        kit::At("Name", r->transform(), {0, 0.5f}, {0, 0}, {120, 44}, {0, 0.5f});
    kit::Write(caption, name, 26, kit::kPale, Text::Alignment::MiddleLeft);
    // The bar spans 124 to 404 of the row's 472, between the 120 wide name and the value, which
    // starts at 408. Widening one of the three means moving the others.
    RectTransform* back = kit::At("Bar", r->transform(), {0, 0.5f}, {124, 0}, {280, 22}, {0, 0.5f});
    kit::Fill(back, Color(1, 1, 1, 0.14f), PS::RoundedRect())->raycastTarget = false;
    RectTransform* front = kit::Stretch("Fill", back->transform());
    Image* bar = kit::Fill(front, kit::kGold, PS::RoundedRect());
    // The gold image is stretched over the whole bar and shows a horizontal part of itself, so a
    // new level needs no change to its rect.
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->raycastTarget = false;
    // The two reference parameters are the controller's own fields; writing them here is what
    // connects this row to it.
    fill = bar;
    RectTransform* number =
        kit::At("Value", r->transform(), {1, 0.5f}, {0, 0}, {64, 44}, {1, 0.5f});
    value = kit::Write(number, "0", 28, Color::White(), Text::Alignment::MiddleRight);
}

// The roster tile template: background, picture, name, lock, selection frame.
Prefab TilePrefab(const game::CarCatalog& catalog, std::shared_ptr<int> counter) {
    // One grayscale material is made here and shared by the tiles, rather than one for each.
    auto gray = std::make_shared<Material>("UI/Grayscale");
    return {
        "CarTile", [gray, &catalog, counter](GameObject& root) {
            // A tile learns which car it is from the order of creation: the first made takes
            // catalog entry 0, the next entry 1. The count is behind a shared pointer so that
            // copies of the prefab go on from the same number. Tiles must therefore be created in
            // catalog order, one per car.
            int i = (*counter)++;
            // Past the end of the catalog there is no car: with 3 cars a fourth tile gets index 3
            // and becomes a plain plum tile with an empty name.
            const game::CarEntry* car =
                i < int(catalog.size()) ? &catalog.cars[size_t(i)] : nullptr;
            root.name = car ? car->id : "CarTile";
            root.layer = LayerMask::NameToLayer("UI");
            auto* rt = root.AddComponent<RectTransform>();
            rt->sizeDelta = {220, 150};
            // With the pivot on the left edge a tile's x is where it starts; 220 wide at a step of
            // 244 leaves a gap of 24.
            rt->pivot = {0, 0.5f};
            auto* frame = root.AddComponent<game::CarUIFrame>();
            frame->rectTransform = rt;
            frame->grayScaleMaterial = gray;
            Image* bg = kit::Panel(
                rt, car ? Color::Lerp(car->look.paint, kit::kPlum, 0.55f) : kit::kPlumPanel);
            frame->imageBG = bg;
            frame->button = root.AddComponent<Button>();
            kit::AddClickSound(*frame->button);
            RectTransform* pic = kit::Stretch("Picture", root.transform());
            // The 26 inset, against 6 and 8 on the other sides, makes room for the name along the
            // bottom edge.
            pic->Stretch(8, 26, 8, 6);
            Image* picture = kit::Fill(pic, Color::White());
            picture->preserveAspect = true;
            picture->raycastTarget = false;
            frame->imgCarFrame = picture;
            RectTransform* name = kit::At("Name", root.transform(), {0.5f, 0}, {0, 16}, {210, 30});
            kit::Write(name, car ? car->displayName : "", 22, Color::White());
            // The lock: a shackle ring over a rounded body, in the top-right corner.
            RectTransform* lock = kit::At("Lock", root.transform(), {1, 1}, {-22, -24}, {34, 40});
            RectTransform* shackle =
                kit::At("Shackle", lock->transform(), {0.5f, 1}, {0, -10}, {24, 24});
            kit::Fill(shackle, kit::kPale, PS::Ring())->raycastTarget = false;
            RectTransform* body = kit::At("Body", lock->transform(), {0.5f, 0}, {0, 13}, {34, 26});
            kit::Fill(body, kit::kPale, PS::RoundedRect())->raycastTarget = false;
            // Shackle and body are both children of this object, so switching it off hides the
            // whole lock.
            frame->lockObject = &lock->gameObject();
            RectTransform* select = kit::Stretch("Selected", root.transform());
            // Negative insets push the frame 6 outside the tile on each side, 232 by 162 around
            // 220 by 150, which still fits the gap to the next tile.
            select->Stretch(-6, -6, -6, -6);
            kit::Fill(select, kit::kGold, PS::RoundedFrame())->raycastTarget = false;
            select->gameObject().SetActive(false);
            frame->selectObject = &select->gameObject();
        }};
}

// Declared ahead because BuildGarage, which must be visible outside, calls it before its
// definition further down.
GarageParts BuildGarageParts(const game::CarCatalog& catalog, const GarageOptions& opt);

}  // namespace

GarageParts BuildGarage(const game::CarCatalog& catalog, const GarageOptions& opt) {
    // Everything is wired before any creation hook runs, whoever calls this and when.
    World& world = Engine::Current().world();
    // Begin and End must stay paired around the whole build. The controller is added long before
    // its prefabs and buttons are assigned, so a hook run at once would find them empty.
    world.BeginBatch();
    GarageParts parts = BuildGarageParts(catalog, opt);
    world.EndBatch();
    return parts;
}

namespace {

// Order matters in places: the stats panel must exist before its rows, the controller before the
// rows that write into its fields, and the widgets before the layout and framing that refer to
// them. The options are read during the call and not kept.
GarageParts BuildGarageParts(const game::CarCatalog& catalog, const GarageOptions& opt) {
    GarageParts parts;
    parts.showroom = menu::BuildShowroomStage(opt.showroom);

    // Camera rig: rig at the orbit centre, pivot holds the offset, camera looks along +Z.
    GameObject* rig = GameObject::Create("GarageCamera");
    rig->transform().SetPosition(opt.showroom + Vec3(0, 0.75f, 0));
    // The starting pitch of 12 lies inside the 10 to 45 range set on the orbit below; keep it
    // there when changing either.
    rig->transform().SetLocalRotation(math::Euler(kGaragePitch, kGarageYaw, 0));
    GameObject* pivot = GameObject::Create("Pivot", &rig->transform());
    // The offset puts the camera 8.8 behind the orbit centre, so turning the rig swings it around
    // the car at that distance. ShowcaseFraming gets the same offset as its rest position.
    pivot->transform().SetLocalPosition(kGarageCameraOffset);
    GameObject* eye = GameObject::Create("Main Camera", &pivot->transform());
    eye->tag = "MainCamera";
    parts.camera = eye->AddComponent<Camera>();
    parts.camera->fieldOfView = 40;
    parts.orbit = rig->AddComponent<game::GarageCameraController>();
    parts.orbit->cameraPivotTransform = &pivot->transform();
    parts.orbit->cameraTransform = &eye->transform();
    // Low enough to look along the floor; even 15 degrees past it (the drag's give) the camera
    // stays over the floor of the closed showroom.
    parts.orbit->minPitch = 10;
    parts.orbit->maxPitch = 45;

    // The screen.
    Transform* canvas = opt.canvas;
    // Positions and sizes below are in canvas units, chosen against 1920 by 1080 here. A canvas
    // passed in should be scaled alike, and needs a RectTransform because the framing takes it as
    // the window.
    if (!canvas) {
        GameObject* o = GameObject::Create("GarageCanvas");
        RectTransform* c = o->AddComponent<RectTransform>();
        c->gameObject().AddComponent<Canvas>()->sortingOrder = 10;
        auto* scaler = c->gameObject().AddComponent<CanvasScaler>();
        scaler->referenceResolution = {1920, 1080};
        scaler->matchWidthOrHeight = 0.5f;
        canvas = &c->transform();
    }
    RectTransform* screen = kit::Stretch("GarageScreen", *canvas);
    parts.screen = &screen->gameObject();
    Transform* s = &screen->transform();

    parts.buttonBack =
        BannerButton(s, "ButtonBack", "BACK", {0, 1}, {150, -70}, {240, 84}, kit::kPale);
    menu::BalanceLabels& balances =
        menu::BuildBalanceStrip(*s, {1, 1}, {-250, -60});  // what the unlock prices are paid from
    RectTransform* title = kit::At("TextGarage", *s, {0.5f, 1}, {0, -44}, {600, 50});
    kit::Write(title, "GARAGE", 30, kit::kGold);
    RectTransform* nameRect = kit::At("TextCarName", *s, {0.5f, 1}, {0, -102}, {900, 80});
    Text* carName = kit::Write(nameRect, "", 64, Color::White());
    nameRect->gameObject().AddComponent<Outline>()->effectColor =
        Color(kit::kPlum.r, kit::kPlum.g, kit::kPlum.b, 0.9f);

    // Stats panel.
    RectTransform* stats = kit::At("PanelStats", *s, {0, 1}, {40, -180}, {520, 330}, {0, 1});
    kit::Panel(stats, kit::kPlumPanel);
    RectTransform* header =
        kit::At("Header", stats->transform(), {0, 1}, {24, -30}, {470, 40}, {0, 0.5f});
    kit::Write(header, "PERFORMANCE", 24, kit::kGold, Text::Alignment::MiddleLeft);
    // Created ahead of the rest of its setup because the stat rows write their texts and bars
    // straight into its fields.
    GameObject* garageObject = GameObject::Create("GarageController");
    auto* garage =
        garageObject->AddComponent<game::GarageController>();  // Awake runs after the batch
    StatRow(&stats->transform(), 0, "SPEED", garage->textSpeed, garage->fillSpeed);
    StatRow(&stats->transform(), 1, "POWER", garage->textPower, garage->fillPower);
    StatRow(&stats->transform(), 2, "BRAKE", garage->textBrake, garage->fillBrake);
    // The row labelled GRIP feeds the controller's drift fields; the caption and the field names
    // differ.
    StatRow(&stats->transform(), 3, "GRIP", garage->textDrift, garage->fillDrift);
    RectTransform* price =
        kit::At("TextPrice", stats->transform(), {0, 0}, {24, 26}, {470, 34}, {0, 0.5f});
    // Despite the object's name this line shows no price: onCarShown writes top speed,
    // acceleration and braking distance into it.
    Text* priceText = kit::Prose(price, "", 22, kit::kPale, Text::Alignment::MiddleLeft);

    // Roster strip.
    RectTransform* strip = kit::UiObject("PanelRoster", *s)->GetComponent<RectTransform>();
    // Anchored to both bottom corners with no extra width, the strip is as wide as the screen and
    // 220 high.
    strip->anchorMin = {0, 0};
    strip->anchorMax = {1, 0};
    strip->pivot = {0.5f, 0};
    strip->anchoredPosition = {0, 0};
    strip->sizeDelta = {0, 220};
    kit::Fill(strip, Color(0.06f, 0.03f, 0.12f, 0.82f))->raycastTarget = true;  // drags scroll it
    // Clips the tiles to the strip, since the content is usually wider than it.
    strip->gameObject().AddComponent<RectMask2D>();
    auto* scroll = strip->gameObject().AddComponent<ScrollRect>();
    scroll->vertical = false;
    RectTransform* content =
        kit::UiObject("Content", strip->transform())->GetComponent<RectTransform>();
    // The content hangs from the strip's left edge and grows to the right, so x 0 is the start of
    // the roster.
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    scroll->content = content;
    scroll->viewport = strip;
    float tileStep = 244, x0 = 40;
    // Width is a 40 margin at both ends, one step per car, and 60 for the end piece, whose prefab
    // below is 60 wide. Ten cars give 80 + 2440 + 60 = 2580.
    content->sizeDelta = {x0 * 2 + tileStep * float(catalog.size()) + 60, 0};

    // Unlock and start buttons, above the strip on the right.
    Transform* bottomRight =
        &kit::At("Actions", *s, {1, 0}, {-40, 250}, {420, 260}, {1, 0})->transform();
    // Play and Ready share one place, and the two unlock buttons share the one above, with 20
    // between the rows. At most one of each pair should be active, or they cover each other.
    Button* play = BannerButton(bottomRight, "ButtonPlay", "PLAY", {1, 0}, {-190, 50}, {380, 100});
    Button* ready =
        BannerButton(bottomRight, "ButtonReady", "READY", {1, 0}, {-190, 50}, {380, 100});
    Button* cash = BannerButton(bottomRight, "ButtonUnlockCash", "", {1, 0}, {-190, 170},
                                {380, 100}, Color(0.55f, 1.0f, 0.55f));
    {
        // The price starts at -60 and grows to the right, so a longer number never reaches the
        // coin, whose right edge is at -64.
        RectTransform* t =
            kit::At("Price", cash->transform(), {0.5f, 0.5f}, {-60, 0}, {260, 70}, {0, 0.5f});
        kit::Write(t, "0", 44, kit::kPlum, Text::Alignment::MiddleLeft);
        RectTransform* coin = kit::At("Coin", cash->transform(), {0.5f, 0.5f}, {-90, 0}, {52, 52});
        kit::Fill(coin, kit::kGold, PS::Circle())->raycastTarget = false;
        RectTransform* sign = kit::Stretch("Sign", coin->transform());
        kit::Write(sign, "$", 32, kit::kPlum);
    }
    Button* ads = BannerButton(bottomRight, "ButtonUnlockAds", "", {1, 0}, {-190, 170}, {380, 100},
                               Color(0.6f, 0.8f, 1.0f));
    {
        RectTransform* t = kit::At("Progress", ads->transform(), {0.5f, 0.5f}, {40, 0}, {200, 70});
        kit::Write(t, "0/0", 44, kit::kPlum);
        RectTransform* badge =
            kit::At("AdBadge", ads->transform(), {0.5f, 0.5f}, {-80, 0}, {78, 52});
        kit::Fill(badge, kit::kPlum, PS::RoundedRect())->raycastTarget = false;
        RectTransform* word = kit::Stretch("Word", badge->transform());
        // The badge's word is chosen once, while building: AD when an ad network is installed,
        // BONUS otherwise.
        if (engine::AdMediation::InstalledHasAdNetwork())
            kit::Write(word, "AD", 28, Color::White());
        else
            kit::Write(word, "BONUS", 18, Color::White());
    }
    // Play starts as the one visible button; the controller gets all four objects below and can
    // switch them.
    cash->gameObject().SetActive(false);
    ads->gameObject().SetActive(false);
    ready->gameObject().SetActive(false);
    parts.buttonPlay = play;
    parts.buttonReady = ready;

    // The garage itself. Its creation hook runs when the scene's batch ends, with every
    // reference in place.
    GameObject* cars = GameObject::Create("Cars");
    cars->transform().SetPosition(opt.showroom + Vec3(0, 0.045f, 0));
    garage->arPrefabCar = CarPrefabs(catalog);
    garage->tfCar = &cars->transform();
    garage->textCarName = carName;
    garage->tfCarUI = &content->transform();
    // A fresh counter for each build makes the tiles start again at the first car.
    garage->prefabCarUI = TilePrefab(catalog, std::make_shared<int>(0));
    // An empty spacer that closes the row: it has a size but no picture, button or CarUIFrame.
    garage->prefabCarBackup = {"CarTileEnd", [](GameObject& root) {
                                   auto* r = root.AddComponent<RectTransform>();
                                   r->sizeDelta = {60, 150};
                                   r->pivot = {0, 0.5f};
                               }};
    garage->buttonPlay = &play->gameObject();
    garage->buttonReady = &ready->gameObject();
    garage->buttonUnlockCarCash = &cash->gameObject();
    garage->buttonUnlockCarAds = &ads->gameObject();
    if (opt.thumbnails && !Application::isHeadless) {
        auto* maker = garageObject->AddComponent<CarThumbnailMaker>();
        maker->catalog = &catalog;
        maker->garage = garage;
    }
    // The callbacks below hold this Ref and test it before use, so with no controller behind it a
    // click does nothing.
    Ref<game::GarageController> g = garage;
    cash->onClick.AddListener([g] {
        if (g) g->OnClickUnlockCar(0);
    });
    ads->onClick.AddListener([g] {
        if (g) g->OnClickUnlockCar(2);
    });
    // Names and prices shown by display name; the tile strip follows the shown car.
    const game::CarCatalog* cat = &catalog;
    Ref<Text> nameRef = carName, priceRef = priceText;
    Ref<Transform> contentRef = &content->transform();
    // Called with a catalog index; one outside the catalog leaves the screen as it was. Each label
    // is tested by itself, so a missing one does not stop the other or the tiles.
    garage->onCarShown = [cat, nameRef, priceRef, g](int index) {
        if (index < 0 || index >= int(cat->size())) return;
        const game::CarEntry& car = cat->cars[size_t(index)];
        if (nameRef) nameRef->text = car.displayName;
        if (priceRef) {
            // Speed and braking distance are rounded to whole numbers and the time to one decimal:
            // 251.6 and 3.94 read as 252 km/h and 3.9 s. A longer line would be cut to fit the
            // buffer.
            char line[160];
            std::snprintf(line, sizeof line, "%.0f km/h  |  0-100 %.1f s  |  brake %.0f m",
                          car.figures.topSpeedKmh, car.figures.zeroTo100, car.figures.brake100);
            priceRef->text = line;
        }
        // Goes through the whole list, so the tile chosen before is deselected in the same pass
        // that selects the new one.
        if (g)
            for (auto& tile : g->listCarUIFrames)
                if (tile) tile->SetSelected(tile->index == index);
    };

    auto* layout = screen->gameObject().AddComponent<GarageLayout>();
    layout->stats = stats;
    layout->actions = bottomRight->gameObject().GetComponent<RectTransform>();
    layout->carName = nameRect;
    layout->title = title;
    layout->content = content;
    // The same step and margin gave the content its width; passing them on keeps the layout in
    // step with it.
    layout->tileStep = tileStep;
    layout->firstTileX = x0;
    layout->garage = garage;
    layout->scroll = scroll;

    // The car stands whole in what the panels leave of the window: right of the stats and left
    // of the buttons over the roster strip on a wide window, between them on a tall one.
    auto* framing = eye->AddComponent<menu::ShowcaseFraming>();
    // Looked up anew on each call, so the framing follows the selection. It gives null when
    // nothing is selected or when the selected index has no car in the list.
    framing->car = [g]() -> GameObject* {
        if (!g || !g->currentCarSelected) return nullptr;
        const int i = g->currentCarSelected->index;
        return i >= 0 && i < int(g->listCars.size()) ? g->listCars[size_t(i)].Get() : nullptr;
    };
    framing->window = canvas->gameObject().GetComponent<RectTransform>();
    framing->pivot = &pivot->transform();
    framing->pivotRest = kGarageCameraOffset;
    framing->acrossFov = 70;
    // Inside the room's flat floor and ceiling, where every view meets its walls.
    framing->room = {opt.showroom, menu::kShowroomFloorRadius - 0.5f, 0.3f,
                     menu::kShowroomCeiling - 0.5f};
    using Side = menu::ShowcaseFraming::Side;
    // Registers a panel the car must stay clear of, with the side it takes on a wide window and
    // the side on a tall one. A new panel that could cover the car needs a call here as well.
    auto panel = [framing](RectTransform* r, Side wide, Side tall) {
        framing->panels.push_back({r, wide, tall});
    };
    panel(stats, Side::Left, Side::Top);
    panel(bottomRight->gameObject().GetComponent<RectTransform>(), Side::Right, Side::Bottom);
    panel(strip, Side::Bottom, Side::Bottom);
    panel(title, Side::Top, Side::Top);
    panel(nameRect, Side::Top, Side::Top);
    panel(parts.buttonBack->gameObject().GetComponent<RectTransform>(), Side::Top, Side::Top);
    panel(balances.gameObject().GetComponent<RectTransform>(), Side::Top, Side::Top);
    parts.framing = framing;
    parts.garage = garage;
    return parts;
}

}  // namespace
}  // namespace scenes
