/*
 * Moves a single keyboard and controller focus between buttons. LateUpdate lets pointer activity
 * hide the focus, then gives way to `driving`, and only then reads the keys to repair, move or
 * press it. Candidates are gathered afresh by Reachable, ranked by Next and displayed by Show,
 * which keeps focus_, visible_ and the button's FocusLook in step. Hide clears visible_ but leaves
 * focus_ set, so code that needs a live focus has to check both.
 */
#include "game/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/KeyShortcut.h"
#include "game/ui/kit/KitButton.h"

namespace game {

using engine::Button;
using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;
using engine::Rect;
using engine::Vec2;

namespace {

engine::Ref<FocusNavigator> instance;

Rect Bounds(const Button& b) {
    auto* r = b.GetComponent<engine::RectTransform>();
    return r ? r->ScreenBounds() : Rect{};
}

// The top graphic under `point` belongs to `owner` (or one of its children).
bool Hits(const Vec2& point, const engine::Transform& owner) {
    engine::Graphic* top = engine::Engine::Current().System<engine::UiSystem>().Raycast(point);
    return top && top->transform().IsChildOf(&owner);
}

bool OnScreen(const Vec2& p) {
    return p.x >= 0 && p.y >= 0 && p.x < engine::Screen::width && p.y < engine::Screen::height;
}

// A key or controller button pressed this frame (and not taken by a screen already).
bool Pressed(KeyCode key, GamepadButton pad) {
    return Input::GetKeyDown(key) || Input::GetGamepadButtonDown(pad);
}

// Shows `b` inside the scrolled list that holds it.
void ScrollIntoView(Button& b) {
    auto* scroll = b.gameObject().GetComponentInParent<engine::ScrollRect>();
    if (!scroll || !scroll->content) return;
    auto* viewRect =
        (scroll->viewport ? scroll->viewport.Get() : scroll->GetComponent<engine::RectTransform>());
    if (!viewRect) return;
    Rect v = viewRect->ScreenBounds(), c = scroll->content->ScreenBounds(), r = Bounds(b);
    // A button whose centre is already in view leaves the list where it is, even if its edges are
    // cut off.
    if (v.Contains(r.center())) return;
    Vec2 n = scroll->normalizedPosition();
    // Content placed so the button sits in the middle of the view, as a share of the travel.
    if (scroll->horizontal && c.width > v.width) {
        // The left edge the content would need for the button to be centred. With a view from 0 to
        // 400, content 1000 wide at 0 and a button centred on 700, left is 200 - 700 = -500 and
        // n.x is 500 / 600, about 0.83. A button near either end goes past the range and is
        // clamped, so the list stops at its edge.
        float left = v.center().x - (r.center().x - c.x);
        n.x = std::clamp((v.x - left) / (c.width - v.width), 0.0f, 1.0f);
    }
    if (scroll->vertical && c.height > v.height) {
        float bottom = v.center().y - (r.center().y - c.y);
        n.y = std::clamp((v.y - bottom) / (c.height - v.height), 0.0f, 1.0f);
    }
    // Ends any scrolling still under way, which would otherwise carry the list off the position
    // set next.
    scroll->StopMovement();
    scroll->SetNormalizedPosition(n);
}

}  // namespace

FocusNavigator& FocusNavigator::Get() {
    if (!instance) {
        engine::GameObject* o = engine::GameObject::Create("FocusNavigator");
        engine::DontDestroyOnLoad(*o);
        instance = o->AddComponent<FocusNavigator>();
    }
    return *instance;
}

// Reads `instance` directly instead of calling Get, so merely asking does not create the
// navigator.
bool FocusNavigator::Showing() {
    return instance && instance->visible_ && instance->focus_ &&
           instance->IsReachable(instance->focus_.Get());
}

Button* FocusNavigator::focused() const {
    return visible_ ? focus_.Get() : nullptr;
}

// The state checks come before the raycast, which looks at the button's centre only: a button
// covered there does not count as hit, even when its edges are free.
bool FocusNavigator::IsReachable(Button* b) const {
    if (!b || !b->gameObject().activeInHierarchy() || !b->IsInteractable()) return false;
    engine::CanvasGroup::State s = engine::CanvasGroup::Combined(b->gameObject());
    if (!s.blocksRaycasts || s.alpha <= 0.05f) return false;
    Rect r = Bounds(*b);
    if (r.width <= 0 || r.height <= 0) return false;
    if (OnScreen(r.center()) && Hits(r.center(), b->transform())) return true;
    // In a scrolled list: reachable when the list is.
    auto* scroll = b->gameObject().GetComponentInParent<engine::ScrollRect>();
    if (!scroll) return false;
    // The button itself may be scrolled out of sight, so the centre of the list stands in for it.
    // Show then scrolls the button into view.
    auto* view = scroll->GetComponent<engine::RectTransform>();
    return view && OnScreen(view->ScreenBounds().center()) &&
           Hits(view->ScreenBounds().center(), scroll->transform());
}

std::vector<Button*> FocusNavigator::Reachable() {
    FocusNavigator& self = Get();
    std::vector<Button*> out;
    for (Button* b : engine::FindObjectsByType<Button>())
        if (self.IsReachable(b)) out.push_back(b);
    return out;
}

// A `from` that is null or not in `among` gives the first choice, and `direction` is then ignored.
Button* FocusNavigator::Next(Button* from, Vec2 direction, const std::vector<Button*>& among) {
    if (among.empty()) return nullptr;
    if (!from || std::find(among.begin(), among.end(), from) == among.end()) {
        // The screen's main button (the one Return presses), else the top-left one.
        for (Button* b : among)
            if (auto* k = b->GetComponent<KeyShortcut>())
                if (std::find(k->keys.begin(), k->keys.end(), KeyCode::Return) != k->keys.end())
                    return b;
        // Screen y grows upwards, so the smallest x - y lies nearest the top left: a centre at
        // (100, 700) gives -600 and beats (50, 200), which gives -150.
        return *std::min_element(among.begin(), among.end(), [](Button* a, Button* b) {
            Rect ra = Bounds(*a), rb = Bounds(*b);
            return ra.center().x - ra.center().y < rb.center().x - rb.center().y;
        });
    }
    Vec2 at = Bounds(*from).center();
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : among) {
        if (b == from) continue;
        Vec2 d = Bounds(*b).center() - at;
        // `direction` is a unit step along one axis, so `along` is the distance travelled that way
        // and `across` the distance off the line.
        float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1) continue;  // not that way
        float across = std::abs(d.x * direction.y - d.y * direction.x);
        // Near and close to the line of the move.
        float score = along + across;
        // Moving right, a button offset by (100, 80) scores 180 and loses to one at (150, 0),
        // which scores 150. On a tie the earlier button in `among` stays.
        if (score < bestScore) bestScore = score, best = b;
    }
    return best;
}

void FocusNavigator::Show(Button* b) {
    // The old button loses its look before focus_ is overwritten, since nothing else remembers
    // which one was lit. Passing null just clears the focus.
    if (focus_ && focus_.Get() != b)
        if (auto* look = focus_->GetComponent<kit::FocusLook>()) look->SetFocused(false);
    focus_ = b;
    visible_ = b != nullptr;
    if (!b) return;
    auto* look = b->GetComponent<kit::FocusLook>();
    if (!look) look = b->gameObject().AddComponent<kit::FocusLook>();
    look->SetFocused(true);
    ScrollIntoView(*b);
}

void FocusNavigator::Hide() {
    if (focus_)
        if (auto* look = focus_->GetComponent<kit::FocusLook>()) look->SetFocused(false);
    visible_ = false;
}

void FocusNavigator::LateUpdate() {
    // The mouse or a finger takes over: the focus hides until a key moves it again.
    Vec2 mouse = Input::mousePosition();
    bool pointer = mouse != lastMouse_ || Input::GetMouseButtonDown(0) || Input::touchCount() > 0;
    // Stored ahead of the `driving` return, so mouse travel during driving is not taken for fresh
    // movement afterwards.
    lastMouse_ = mouse;
    if (pointer && visible_) Hide();
    if (driving && driving()) {
        if (visible_) Hide();
        return;
    }

    Vec2 direction(0);
    // Later lines overwrite earlier ones, so two arrows pressed in one frame give one direction,
    // never a diagonal: Left with Up moves up.
    if (Pressed(KeyCode::LeftArrow, GamepadButton::DPadLeft)) direction = {-1, 0};
    if (Pressed(KeyCode::RightArrow, GamepadButton::DPadRight)) direction = {1, 0};
    if (Pressed(KeyCode::UpArrow, GamepadButton::DPadUp)) direction = {0, 1};
    if (Pressed(KeyCode::DownArrow, GamepadButton::DPadDown)) direction = {0, -1};
    bool confirm = Pressed(KeyCode::Return, GamepadButton::South);

    if (visible_ && !IsReachable(focus_.Get())) {
        // Its screen closed or was covered: the next screen's first choice takes over.
        Hide();
        // With a direction pressed, the move below makes the first choice itself, because visible_
        // is now false. With confirm pressed nothing is shown, so the press cannot land on a
        // button the player has not yet seen focused.
        if (direction == Vec2(0) && !confirm) Show(Next(nullptr, {0, 0}, Reachable()));
    }
    if (direction != Vec2(0)) {
        std::vector<Button*> among = Reachable();
        Button* next = Next(visible_ ? focus_.Get() : nullptr, direction, among);
        // With a focus showing and nothing further that way, the focus stays where it is.
        if (!visible_ || next) Show(next ? next : focus_.Get());
    }
    if (confirm && visible_ && focus_) {
        // Both inputs are marked used before Press runs, so whatever the button opens does not
        // answer the same press.
        Input::UseKeyDown(KeyCode::Return);
        Input::UseGamepadButtonDown(GamepadButton::South);
        focus_->Press();
    }
}

}  // namespace game
