// The level screen: a mode chooser with one frame per play mode, and one level list per mode.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/ModeUIFrame.h"
#include "game/menu/TrackUIController.h"
#include "game/ui/MenuGrid.h"
#include "game/ui/PortraitFit.h"
#include "game/ui/kit/Art.h"
#include "game/ui/kit/Kit.h"
#include "game/ui/kit/KitButton.h"
#include "game/ui/kit/Parts.h"
#include "scenes/menu/LevelPictures.h"
#include "scenes/menu/LevelThumbnails.h"
#include "scenes/menu/MenuHelpers.h"
#include "scenes/menu/MenuScreens.h"

namespace scenes::menu {

using namespace engine;
using namespace game::kit;
namespace sprites = engine::ProceduralSprites;

namespace {

// Anchored to the middle of the parent's top edge and set 90 below it, so it follows that edge
// when the screen's height changes.
Text* Heading(Transform& parent, const std::string& text) {
    Text* t = Prose(At("Heading", parent, {0.5f, 1}, {0, -90}, {1000, 90}), text, 64, kGold);
    t->bold = true;
    t->gameObject().AddComponent<Outline>()->effectColor = Color(0, 0, 0, 0.6f);
    return t;
}

// One level entry: thumbnail, title, the rewards a win pays, and a lock while closed.
Prefab TrackEntry() {
    // The builder captures nothing and writes only to the root it is given, so it can run for any
    // number of entries without them sharing objects. It hands the parts to the controller through
    // its fields, and whoever fills the list reaches them there instead of searching by name.
    return {
        "TrackUI", [](GameObject& root) {
            auto* rect = root.AddComponent<RectTransform>();
            // The same size as the grid cell set in LevelList; the two have to change together.
            rect->sizeDelta = {280, 220};
            auto* ui = root.AddComponent<game::TrackUIController>();
            ui->rectTransform = rect;
            ui->canvasGroup = root.AddComponent<CanvasGroup>();
            Panel(rect, kCard);
            ui->buttonSelect = root.AddComponent<Button>();
            game::kit::AddClickSound(*ui->buttonSelect);
            Transform& t = root.transform();
            // The upper 70% of the card less 10 on each side: 260 by 134 on a card of 280 by 220.
            // That is the shape of about 1.94 to 1 the level pictures are rendered in, so changing
            // these fractions or the card's size would stretch them.
            RectTransform* shot = Box("Screenshot", t, {0, 0.3f}, {1, 1}, 10);
            ui->imageScreenshot = Fill(shot, Color::White());
            // The picture and the overlays below take no pointer hits, which leaves the card with
            // its button as the thing that is hit.
            ui->imageScreenshot->raycastTarget = false;
            // A child of the picture, so it is drawn over it and darkens its lower 30%, where the
            // title has to stay readable on any level's colours.
            RectTransform* band = Box("TitleBand", shot->transform(), {0, 0}, {1, 0.3f});
            Fill(band, Color(0, 0, 0, 0.45f))->raycastTarget = false;
            ui->textTrack = Prose(band, "Track 1", 32);
            ui->textTrack->bold = true;
            // Takes the lower 30% of the card, exactly the strip the picture leaves free.
            RectTransform* rewards = Box("Rewards", t, {0, 0}, {1, 0.3f}, 6);
            Coin(rewards->transform(), "CashIcon", {0, 0.5f}, {26, 0}, 38, false);
            ui->textRewardCash = Prose(Box("Cash", rewards->transform(), {0.17f, 0}, {0.55f, 1}),
                                       "0", 28, Color::White(), Text::Alignment::MiddleLeft);
            // Just left of its amount, clear of the first digit.
            Coin(rewards->transform(), "DiamondIcon", {0.7f, 0.5f}, {-24, 0}, 38, true);
            ui->textRewardDiamond = Prose(Box("Diamond", rewards->transform(), {0.7f, 0}, {1, 1}),
                                          "0", 28, Color::White(), Text::Alignment::MiddleLeft);
            // The best medal and time, in the picture's top right corner once the level is won.
            RectTransform* record =
                At("Record", shot->transform(), {1, 1}, {-6, -6}, {150, 46}, {1, 1});
            Plate(record, Color(0.02f, 0.03f, 0.07f, 0.72f))->raycastTarget = false;
            ui->imageMedal = Fill(At("Medal", record->transform(), {0, 0.5f}, {24, 0}, {34, 34}),
                                  Color::White(), sprites::Circle());
            ui->imageMedal->raycastTarget = false;
            ui->textBestTime = Write(Box("Best", record->transform(), {0.3f, 0}, {1, 1}, 4), "0.00",
                                     26, Color::White(), Text::Alignment::MiddleCenter);
            ui->textBestTime->raycastTarget = false;
            // Starts hidden, so the placeholder time and the blank medal do not show until
            // goRecord is switched on.
            record->gameObject().SetActive(false);
            ui->goRecord = &record->gameObject();
            // The lock is put together from plain shapes, and their order matters. The ring
            // reaches 40 down from the top of the 72 high lock, while the body begins about 29
            // down; being created later, the body covers the ring's lower end.
            RectTransform* lock = At("Lock", t, {0.5f, 0.8f}, {0, 0}, {64, 72});
            RectTransform* shackle =
                At("Shackle", lock->transform(), {0.5f, 1}, {0, -20}, {40, 40});
            Fill(shackle, kGold, sprites::Ring())->raycastTarget = false;
            RectTransform* body = Box("Body", lock->transform(), {0, 0}, {1, 0.6f});
            Plate(body, kGold)->raycastTarget = false;
            Fill(At("Hole", body->transform(), {0.5f, 0.5f}, {0, 0}, {12, 12}), kInk,
                 sprites::Circle())
                ->raycastTarget = false;
            // Left active, unlike the record: an entry looks closed until goLock is switched off.
            ui->goLock = &lock->gameObject();
        }};
}

// Builds one large frame of the mode chooser, x away from the middle of the parent. Its parts are
// stacked by fractions of the height: progress at the bottom, then subtitle, title and picture.
// The parts whose content changes later are stored in the returned component, which belongs to its
// game object and not to the caller. The open callback runs when the frame is clicked.
game::ModeUIFrame* ModeFrame(Transform& parent, const std::string& name, float x,
                             const std::string& title, const std::string& subtitle,
                             const SpritePtr& art, bool heightLabel, std::function<void()> open) {
    RectTransform* r = At(name, parent, {0.5f, 0.5f}, {x, -30}, {620, 660});
    auto* frame = r->gameObject().AddComponent<game::ModeUIFrame>();
    frame->rectTransform = r;
    frame->canvasGroup = r->gameObject().AddComponent<CanvasGroup>();
    frame->grayScaleMaterial = Graphic::GreyscaleMaterial();
    // The label is empty because the frame brings its own title and subtitle. The callback is
    // moved, so it must not be used after this line.
    MakeButton(name, r, ButtonStyle::Flat(kCardLight), "", 0, std::move(open));
    Transform& t = r->transform();
    // 620 by 660 less the lower 30% and a margin of 14 leaves 592 by 434, about 1.36 to 1, which
    // is the shape of the mode pictures.
    RectTransform* artRect = Box("MainImage", t, {0, 0.3f}, {1, 1}, 14);
    frame->mainImage = Fill(artRect, Color::White(), art);
    frame->mainImage->raycastTarget = false;
    Text* head = Prose(Box("Title", t, {0, 0.17f}, {1, 0.3f}), title, 54, Color::White());
    head->bold = true;
    Prose(Box("Subtitle", t, {0, 0.1f}, {1, 0.18f}), subtitle, 26, kMuted);

    RectTransform* progress = Box("Progress", t, {0.08f, 0.02f}, {0.92f, 0.1f});
    frame->progressObject = &progress->gameObject();
    Plate(Box("Track", progress->transform(), {0, 0.25f}, {0.7f, 0.75f}), kInk)->raycastTarget =
        false;
    // Lies exactly over the dark track. As a filled image it is cut off by its fill amount instead
    // of being resized, and the track shows through where progress is missing.
    Image* bar = Plate(Box("Fill", progress->transform(), {0, 0.25f}, {0.7f, 0.75f}), kGreen);
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->raycastTarget = false;
    frame->imageProgress = bar;
    frame->textProgress =
        Prose(Box("Count", progress->transform(), {0.72f, 0}, {1, 1}), "0/0", 34, kGold);
    frame->textProgress->bold = true;

    // Covers the whole frame and is created after the picture, texts and progress bar, so its dark
    // plate dims them all when it is switched on.
    RectTransform* lock = Box("Lock", t, {0, 0}, {1, 1}, 6);
    Plate(lock, Color(0.03f, 0.04f, 0.08f, 0.55f))->raycastTarget = false;
    RectTransform* badge = At("Badge", lock->transform(), {0.5f, 0.6f}, {0, 0}, {170, 170});
    Fill(badge, kGold, sprites::Circle())->raycastTarget = false;
    frame->textLevelUnlock =
        Prose(Box("Levels", badge->transform(), {0, 0}, {1, 1}), "5", 80, kInk);
    frame->textLevelUnlock->bold = true;
    Prose(Box("Caption", lock->transform(), {0, 0.3f}, {1, 0.42f}),
          "Unlock more track levels than this", 28);
    // Hidden at first, so the frame looks open until lockObject is switched on.
    lock->gameObject().SetActive(false);
    frame->lockObject = &lock->gameObject();

    // Only the ramp frame asks for this label. For the track frame textHeight is not set here, so
    // code that writes to it has to check first.
    if (heightLabel) {
        RectTransform* best = At("Height", t, {1, 1}, {-100, -50}, {170, 56});
        Plate(best, Color(0, 0, 0, 0.55f))->raycastTarget = false;
        frame->textHeight = Prose(best, "0m", 30, kCyan);
    }
    return frame;
}

// A level list: heading, the grid the menu fills with entries.
Transform& LevelList(Transform& parent, const std::string& name, const std::string& title,
                     int columns, game::MainMenuManager& menu, bool track) {
    // Gives out two handles: the menu's scroll field gets the whole list, to show or hide it with
    // its heading, while the caller gets the grid, which is the parent for the entries.
    RectTransform* list = Box(name, parent, {0, 0}, {1, 1});
    Heading(list->transform(), title);
    RectTransform* grid = At("Grid", list->transform(), {0.5f, 0.5f}, {0, 10}, {1600, 700});
    grid->gameObject().AddComponent<game::PortraitFit>()->maxScale = 1.2f;
    auto* layout = grid->gameObject().AddComponent<game::MenuGrid>();
    // Five columns of 280 with gaps of 22 take 1488 of the grid's 1600. Three rows of 220 with
    // gaps of 20 take exactly its 700, so 15 entries fill it.
    layout->columns = columns;
    layout->cell = {280, 220};
    layout->spacing = {22, 20};
    list->gameObject().SetActive(false);
    (track ? menu.goScrollTrack : menu.goScrollFallBreak) = &list->gameObject();
    return grid->transform();
}

}  // namespace

// Builds the screen as a popup holding one track panel, which in turn holds the mode chooser, the
// two lists and the back button. Each is stored in the menu, and MenuControls reads those same
// fields to find out which step is open.
void BuildLevelScreen(Transform& canvas, game::MainMenuManager& menu) {
    RectTransform* screen = Box("PopupListLevel", canvas, {0, 0}, {1, 1});
    menu.popupListLevel = &screen->gameObject();
    Transform& s = screen->transform();
    RectTransform* track = Box("Track", s, {0, 0}, {1, 1});
    Group(track->gameObject());
    Veil(track->transform(), 0.86f);  // fades out with the chooser on the way home
    menu.goTrack = &track->gameObject();
    Transform& t = track->transform();
    // The click handlers run long after this function has returned and hold this plain pointer, so
    // the menu has to outlive the screen.
    game::MainMenuManager* m = &menu;

    RectTransform* modes = Box("ScrollMode", t, {0, 0}, {1, 1});
    menu.goScrollMode = &modes->gameObject();
    Heading(modes->transform(), "CHOOSE A MODE");
    RectTransform* frames = At("Frames", modes->transform(), {0.5f, 0.5f}, {0, 0}, {1340, 700});
    frames->gameObject().AddComponent<game::PortraitFit>();
    // Drawn pictures for the two frames, one each, which is why only element 0 is used. They stay
    // when no rendered picture arrives.
    auto trackArt = LevelThumbnails(1, 0.58f, 3);
    auto rampArt = LevelThumbnails(1, 0.02f, 11);
    GameObject* modesObject = &modes->gameObject();
    // The order is fixed: LevelPictureMaker::Place takes slot 0 for track and slot 1 for ramp. At
    // 340 either side, the 620 wide frames leave a gap of 60 and span 1300 of the parent's 1340.
    menu.frameModes.push_back(ModeFrame(frames->transform(), "FrameTrack", -340, "TRACK",
                                        "Land on the target platform", trackArt[0], false,
                                        [m, modesObject] {
                                            // The chooser is hidden before the menu opens the
                                            // mode, the same order MenuControls::Primary keeps for
                                            // its key.
                                            modesObject->SetActive(false);
                                            m->OnClickTrackMode();
                                        }));
    menu.frameModes.push_back(ModeFrame(frames->transform(), "FrameFallBreak", 340, "RAMP",
                                        "Fly off the ramp and break through", rampArt[0], true,
                                        [m, modesObject] {
                                            modesObject->SetActive(false);
                                            m->OnClickFallMode();
                                        }));

    menu.tfTrackUI = &LevelList(t, "ScrollTrack", "TRACK LEVELS", 5, menu, true);
    menu.tfTrackFallBreakUI = &LevelList(t, "ScrollFallBreak", "RAMP LEVELS", 5, menu, false);
    menu.prefabTrackUI = TrackEntry();
    // These tables are complete before the picture maker is added, so each level within them has
    // something to show from the start. The different hue offsets and seeds keep the two modes'
    // pictures apart.
    menu.arSpriteTrackUI = LevelThumbnails(15, 0.5f, 1);
    menu.arSpriteTrackFallBreakUI = LevelThumbnails(5, 0.0f, 7);
    // Pictures rendered from the level files replace the drawn ones as they are made.
    menu.gameObject().AddComponent<LevelPictureMaker>()->menu = &menu;

    // Created after the chooser and the lists, which fill the whole panel, so that it is drawn on
    // top of them.
    RectTransform* back = At("ButtonBack", t, {0, 1}, {140, -90}, {200, 100});
    MakeButton("ButtonBack", back, ButtonStyle::Flat(kCardLight), "BACK", 40,
               [m] { m->OnClickBack(); });

    // The panel and the popup are switched off separately, and both have to be on before anything
    // here shows.
    track->gameObject().SetActive(false);
    screen->gameObject().SetActive(false);
}

}  // namespace scenes::menu
