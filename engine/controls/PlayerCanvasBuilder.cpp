/*
 * Assembles the player's driving canvas in code, as a tree of game objects under one scaled root.
 * Small helpers stack up: Place positions a rectangle, Paint gives it an image, Caption adds a
 * label, and Pedal and Dial combine these. BuildPlayerCanvas stores the widgets it makes in the
 * PlayerCanvas references, through which they are later shown, hidden and read. It ends by
 * registering the canvas with the driving controls and giving the vehicle system a driver that
 * reads it.
 */
#include "engine/controls/PlayerCanvasBuilder.h"

#include <string>

#include "engine/controls/ControlWidgets.h"
#include "engine/controls/DrivingControls.h"
#include "engine/controls/PlayerCanvas.h"
#include "engine/controls/PlayerDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"

namespace engine {
namespace {

// The fourth value is the alpha: the controls are translucent, so the road behind them stays
// visible.
const Color kPad = Color(1, 1, 1, 0.28f);
const Color kGas = Color(0.35f, 0.9f, 0.45f, 0.55f);
const Color kBrake = Color(0.95f, 0.35f, 0.3f, 0.55f);

// Stretching the group over its parent makes the anchors of its children refer to the parent's
// corners, while the group can still be switched as one object.
GameObject* Group(const std::string& name, Transform& parent) {
    GameObject* o = GameObject::Create(name, &parent);
    o->AddComponent<RectTransform>()->Stretch();
    return o;
}

// An element of `size` whose centre sits `offset` from the parent's `anchor` point.
RectTransform* Place(const std::string& name, Transform& parent, Vec2 anchor, Vec2 offset,
                     Vec2 size) {
    // Both anchors share one point, so sizeDelta is the element's real size. The Reset button,
    // anchored at {1, 1} with offset {-90, -50} and size {140, 60}, ends 20 units from the right
    // edge and 20 from the top.
    GameObject* o = GameObject::Create(name, &parent);
    auto* r = o->AddComponent<RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->sizeDelta = size;
    r->anchoredPosition = offset;
    return r;
}

Image* Paint(RectTransform* r, const Color& c, const std::shared_ptr<Sprite>& sprite) {
    auto* img = r->gameObject().AddComponent<Image>();
    img->sprite = sprite;
    img->color = c;
    // Slicing keeps the rounded corners in shape at different button sizes. The test compares
    // pointers, so it relies on RoundedRect() returning the same shared sprite on each call.
    if (sprite == ProceduralSprites::RoundedRect()) img->type = Image::Type::Sliced;
    return img;
}

Text* Caption(RectTransform* r, const std::string& s, int size) {
    GameObject* o = GameObject::Create("Label", &r->transform());
    o->AddComponent<RectTransform>()->Stretch();
    auto* t = o->AddComponent<Text>();
    t->text = s;
    t->fontSize = size;
    // The label covers its whole parent; left as a raycast target, it could take the presses meant
    // for the control below it.
    t->raycastTarget = false;
    return t;
}

CarControlButton* Pedal(const std::string& name, Transform& parent, Vec2 anchor, Vec2 offset,
                        Vec2 size, const Color& c, const std::string& caption) {
    RectTransform* r = Place(name, parent, anchor, offset, size);
    Paint(r, c, ProceduralSprites::RoundedRect());
    Caption(r, caption, 28);
    return r->gameObject().AddComponent<CarControlButton>();
}

Image* Dial(const std::string& name, Transform& parent, Vec2 offset, const std::string& unit) {
    RectTransform* face = Place(name, parent, {0.5f, 0}, offset, {150, 150});
    Paint(face, Color(0, 0, 0, 0.35f), ProceduralSprites::Circle());
    Caption(face, unit, 18)->alignment = Text::Alignment::LowerCenter;
    RectTransform* needle = Place("Needle", face->transform(), {0.5f, 0.5f}, {0, 0}, {6, 64});
    // The pivot moves to the needle's lower end, which puts that end on the dial's centre, so a
    // rotation swings the needle around it. Its 64 units stay inside the face's radius of 75.
    needle->pivot = Vec2(0.5f, 0);
    return Paint(needle, Color::Bytes(255, 120, 60), nullptr);
}

}  // namespace

PlayerCanvas* BuildPlayerCanvas(Transform* parent) {
    GameObject* root = GameObject::Create("PlayerCanvas", parent);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = 5;
    auto* scaler = root->AddComponent<CanvasScaler>();
    // Offsets and sizes below are in units of this 1280 by 720 layout; 0.5 weighs screen width and
    // height equally when scaling.
    scaler->referenceResolution = Vec2(1280, 720);
    scaler->matchWidthOrHeight = 0.5f;
    auto* canvas = root->AddComponent<PlayerCanvas>();
    Transform& top = root->transform();

    GameObject* controls = Group("ControllerButtons", top);
    Transform& c = controls->transform();
    canvas->controllerButtons = controls;
    // The pedals hang directly under the controls group, outside the scheme groups, so changing
    // scheme leaves them in place. Their offsets line up the lower edges at 25 units: 120 - 190/2,
    // 95 - 140/2 and 80 - 110/2.
    canvas->gasButton = Pedal("Gas", c, {1, 0}, {-100, 120}, {140, 190}, kGas, "GAS");
    canvas->brakeButton = Pedal("Brake", c, {1, 0}, {-260, 95}, {140, 140}, kBrake, "BRAKE");
    canvas->handbrakeButton = Pedal("Handbrake", c, {1, 0}, {-400, 80}, {110, 110}, kPad, "H");

    GameObject* buttons = Group("Buttons", c);
    canvas->buttonsScheme = buttons;
    canvas->leftButton =
        Pedal("Left", buttons->transform(), {0, 0}, {100, 100}, {140, 140}, kPad, "<");
    canvas->rightButton =
        Pedal("Right", buttons->transform(), {0, 0}, {260, 100}, {140, 140}, kPad, ">");

    GameObject* tilt = Group("Tilt", c);
    canvas->tiltScheme = tilt;
    Caption(Place("Hint", tilt->transform(), {0, 0}, {180, 60}, {300, 40}), "TILT TO STEER", 20);

    GameObject* wheel = Group("SteeringWheel", c);
    canvas->wheelScheme = wheel;
    RectTransform* rim = Place("Wheel", wheel->transform(), {0, 0}, {190, 190}, {280, 280});
    Paint(rim, kPad, ProceduralSprites::Ring());
    // The widget sits on the same object as the rim's image, so the reference stored here leads to
    // the rectangle the player sees.
    canvas->steeringWheel = rim->gameObject().AddComponent<SteeringWheelWidget>();

    GameObject* stick = Group("Joystick", c);
    canvas->joystickScheme = stick;
    RectTransform* pad = Place("Stick", stick->transform(), {0, 0}, {180, 180}, {240, 240});
    Paint(pad, kPad, ProceduralSprites::Circle());
    canvas->joystick = pad->gameObject().AddComponent<JoystickWidget>();

    GameObject* topRow = Group("TopButtons", top);
    canvas->topButtons = topRow;
    RectTransform* reset = Place("Reset", topRow->transform(), {1, 1}, {-90, -50}, {140, 60});
    Paint(reset, kPad, ProceduralSprites::RoundedRect());
    Caption(reset, "RESET", 24);
    // The car is looked up at each click instead of being captured, so the button follows a change
    // of player car and does nothing when there is none.
    reset->gameObject().AddComponent<Button>()->onClick.AddListener([] {
        if (CarController* car = VehicleSystem::Current().playerCar()) car->ResetCar();
    });

    GameObject* gauges = Group("Gauges", top);
    canvas->gauges = gauges;
    canvas->speedNeedle = Dial("Speed", gauges->transform(), {-90, 90}, "km/h");
    canvas->rpmNeedle = Dial("Revs", gauges->transform(), {90, 90}, "rpm");
    // The plate is centred over the speed dial. Its lower edge, 185 - 40/2 = 165, meets the dial's
    // upper edge, 90 + 150/2 = 165, so the two touch without overlapping.
    RectTransform* speed =
        Place("SpeedText", gauges->transform(), {0.5f, 0}, {-90, 185}, {150, 40});
    // On a plate with an outline, so it reads on the white start deck and in a tube alike.
    Paint(speed, Color(0, 0, 0, 0.55f), ProceduralSprites::RoundedRect())->raycastTarget = false;
    canvas->speedText = Caption(speed, "0", 30);
    auto* outline = canvas->speedText->gameObject().AddComponent<Outline>();
    outline->effectColor = Color(0, 0, 0, 0.9f);
    outline->effectDistance = {2, -2};

    DrivingControls::Current().SetCanvas(canvas);
    // The player's driver lives with the controls it reads.
    auto* driver = root->AddComponent<PlayerDriver>();
    // The driver gets its canvas before the vehicle system receives it, so it is complete when
    // handed over.
    driver->canvas = canvas;
    VehicleSystem::Current().SetPlayerDriver(driver);
    return canvas;
}

}  // namespace engine
