/*
 * Collects input events as they arrive and turns them into a steady picture for one frame. Most
 * Simulate calls only queue an event; BeginFrame ages the previous frame's state, applies the
 * queue in order and puts back what must wait, and the query methods then read the result.
 * Controller connection and axes skip the queue and change at once. All of it lives in one shared
 * State, so BeginFrame has to run once per frame before anything asks for input.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <variant>

namespace engine {
namespace {

// Count sizes the arrays and so is not a valid index, which is why the queries and Simulate calls
// test for it.
constexpr int kKeys = static_cast<int>(KeyCode::Count);
constexpr int kButtons = static_cast<int>(GamepadButton::Count);
constexpr int kAxes = static_cast<int>(GamepadAxis::Count);
constexpr int kMouseButtons = 3;

struct TouchEvent {
    int fingerId;
    Vec2 position;
    TouchPhase phase;
};
struct KeyEvent {
    KeyCode key;
    bool down;
};
struct MouseMove {
    Vec2 position;
};
struct MouseButtonEvent {
    int button;
    bool down;
};
struct PadButtonEvent {
    GamepadButton button;
    bool down;
};
using Event = std::variant<TouchEvent, KeyEvent, MouseMove, MouseButtonEvent, PadButtonEvent>;

// The held arrays last until a release, while the down and up arrays mark changes and live for one
// frame. `pending` keeps events in order of arrival until BeginFrame takes them.
struct State {
    std::vector<Touch> touches;
    std::array<bool, kKeys> held{}, down{}, up{};
    std::array<bool, kMouseButtons> mouseHeld{}, mouseDown{}, mouseUp{};
    std::array<bool, kButtons> padHeld{}, padDown{};
    std::array<float, kAxes> axes{};
    bool padConnected = false;
    Vec2 mouse{0};
    bool mouseIsTouch = false;  // finger 0 belongs to the mouse
    std::deque<Event> pending;
};

State& S() {
    static State s;
    return s;
}

Touch* FindTouch(int fingerId) {
    for (Touch& t : S().touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Ending(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// Applies one touch event; false when it must wait for the next frame (a touch that began
// this frame also ends in a later one, so Began is always seen).
bool ApplyTouch(const TouchEvent& e, std::vector<int>& changed) {
    Touch* t = FindTouch(e.fingerId);
    if (e.phase == TouchPhase::Began) {
        // A second Began for a finger that is still down counts as a move, so a finger never has
        // two entries.
        if (t && !Ending(t->phase)) {
            // Deltas add up over the events of a frame: moves of 3 and then 4 give 7. A touch that
            // began this frame keeps the phase Began even when it moves.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        } else {
            if (t) return false;  // same finger ended this frame: begin again next frame
            S().touches.push_back({e.fingerId, e.position, Vec2(0), TouchPhase::Began});
        }
        changed.push_back(e.fingerId);
        return true;
    }
    if (!t || Ending(t->phase)) return true;  // nothing to move or end
    // BeginFrame has already turned older touches Stationary, so Began here means the touch is new
    // this frame. For a tap, frame 1 shows Began and holds the end back, frame 2 shows Ended, and
    // frame 3 drops the touch.
    bool begunNow = t->phase == TouchPhase::Began &&
                    std::find(changed.begin(), changed.end(), e.fingerId) != changed.end();
    if (Ending(e.phase) && begunNow) return false;
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    if (Ending(e.phase))
        t->phase = e.phase;
    else if (t->phase != TouchPhase::Began)
        t->phase = TouchPhase::Moved;
    changed.push_back(e.fingerId);
    return true;
}

int Index(KeyCode k) {
    return static_cast<int>(k);
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
// An index out of range gives a default Touch instead of failing.
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}

bool Input::GetKey(KeyCode key) {
    return key != KeyCode::Count && S().held[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return key != KeyCode::Count && S().down[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return key != KeyCode::Count && S().up[Index(key)];
}
// Counts keys and mouse buttons that went down this frame; controller buttons are left out.
bool Input::anyKeyDown() {
    const State& s = S();
    return std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; }) ||
           std::any_of(s.mouseDown.begin(), s.mouseDown.end(), [](bool b) { return b; });
}

Vec2 Input::mousePosition() {
    return S().mouse;
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < kMouseButtons && S().mouseHeld[b];
}
bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < kMouseButtons && S().mouseDown[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < kMouseButtons && S().mouseUp[b];
}

bool Input::gamepadConnected() {
    return S().padConnected;
}
float Input::GetGamepadAxis(GamepadAxis a) {
    return a == GamepadAxis::Count ? 0 : S().axes[static_cast<int>(a)];
}
bool Input::GetGamepadButton(GamepadButton b) {
    return b != GamepadButton::Count && S().padHeld[static_cast<int>(b)];
}
bool Input::GetGamepadButtonDown(GamepadButton b) {
    return b != GamepadButton::Count && S().padDown[static_cast<int>(b)];
}

// Clears only this frame's press, so later callers of GetKeyDown no longer see it. The key still
// counts as held, and a new press is reported only after a release.
void Input::UseKeyDown(KeyCode key) {
    if (key != KeyCode::Count) S().down[Index(key)] = false;
}
void Input::UseGamepadButtonDown(GamepadButton b) {
    if (b != GamepadButton::Count) S().padDown[static_cast<int>(b)] = false;
}

void Input::SimulateTouch(int fingerId, const Vec2& position, TouchPhase phase) {
    // Stationary is a phase that BeginFrame gives out by itself, so one sent from outside is taken
    // as a move.
    if (phase == TouchPhase::Stationary) phase = TouchPhase::Moved;
    S().pending.push_back(TouchEvent{fingerId, position, phase});
}
void Input::SimulateKey(KeyCode key, bool down) {
    // Dropping None here means its entry is never set, so GetKey(KeyCode::None) stays false.
    if (key == KeyCode::None || key == KeyCode::Count) return;
    S().pending.push_back(KeyEvent{key, down});
}
void Input::SimulateMouseMove(const Vec2& position) {
    S().pending.push_back(MouseMove{position});
}
void Input::SimulateMouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtons) return;
    S().pending.push_back(MouseButtonEvent{button, down});
}
void Input::SimulateGamepadConnected(bool connected) {
    S().padConnected = connected;
    // A controller that is gone can send no release, so its axes and held buttons are let go here;
    // otherwise the last values would stay in force.
    if (!connected) {
        S().axes.fill(0);
        S().padHeld.fill(false);
    }
}
void Input::SimulateGamepadAxis(GamepadAxis axis, float value) {
    if (axis != GamepadAxis::Count) S().axes[static_cast<int>(axis)] = value;
}
void Input::SimulateGamepadButton(GamepadButton button, bool down) {
    if (button == GamepadButton::Count) return;
    S().pending.push_back(PadButtonEvent{button, down});
}
// Both events may be queued in the same frame; ApplyTouch spreads them so that the beginning and
// the end are each seen.
void Input::SimulateTap(const Vec2& position, int fingerId) {
    SimulateTouch(fingerId, position, TouchPhase::Began);
    SimulateTouch(fingerId, position, TouchPhase::Ended);
}

void Input::BeginFrame() {
    State& s = S();
    // Age last frame: ended touches go, fresh ones become stationary, edges clear.
    std::erase_if(s.touches, [](const Touch& t) { return Ending(t.phase); });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    s.down.fill(false);
    s.up.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.padDown.fill(false);

    std::vector<int> changed;
    // Events that must wait go to a separate queue, because putting them back into `pending` would
    // keep this loop from ending.
    std::deque<Event> later;
    while (!s.pending.empty()) {
        Event e = std::move(s.pending.front());
        s.pending.pop_front();
        if (auto* t = std::get_if<TouchEvent>(&e)) {
            // Once a finger's event waits, its later events wait behind it.
            bool blocked = std::any_of(later.begin(), later.end(), [&](const Event& l) {
                auto* lt = std::get_if<TouchEvent>(&l);
                return lt && lt->fingerId == t->fingerId;
            });
            if (blocked || !ApplyTouch(*t, changed)) later.push_back(e);
        } else if (auto* k = std::get_if<KeyEvent>(&e)) {
            int i = Index(k->key);
            // Only a real change sets an edge, so repeated down events for a held key give one
            // press. A press and release in the same frame set both `down` and `up` and leave
            // `held` false, so a quick stroke is still noticed.
            if (k->down && !s.held[i]) s.down[i] = true;
            if (!k->down && s.held[i]) s.up[i] = true;
            s.held[i] = k->down;
        } else if (auto* m = std::get_if<MouseMove>(&e)) {
            s.mouse = m->position;
            // The mouse moves finger 0 only while the left button is down; otherwise it just
            // updates the pointer position.
            if (s.mouseIsTouch) ApplyTouch({0, m->position, TouchPhase::Moved}, changed);
        } else if (auto* b = std::get_if<MouseButtonEvent>(&e)) {
            bool blocked = false;
            if (b->button == 0) {
                // The left button is finger 0.
                TouchEvent te{0, s.mouse, b->down ? TouchPhase::Began : TouchPhase::Ended};
                // When the touch cannot end yet, the whole button event waits with it. A click
                // pressed and released within one frame therefore stays held until the next, and
                // the button and finger 0 change together.
                if (!ApplyTouch(te, changed)) {
                    later.push_back(e);
                    blocked = true;
                } else {
                    s.mouseIsTouch = b->down;
                }
            }
            if (!blocked) {
                if (b->down && !s.mouseHeld[b->button]) s.mouseDown[b->button] = true;
                if (!b->down && s.mouseHeld[b->button]) s.mouseUp[b->button] = true;
                s.mouseHeld[b->button] = b->down;
            }
        } else if (auto* p = std::get_if<PadButtonEvent>(&e)) {
            int i = static_cast<int>(p->button);
            if (p->down && !s.padHeld[i]) s.padDown[i] = true;
            s.padHeld[i] = p->down;
        }
    }
    // What had to wait comes first in the next frame, ahead of events queued from now on.
    s.pending = std::move(later);
}

void Input::Reset() {
    State& s = S();
    // The connection is a fact about the device that no event would announce again, so it outlives
    // the reset. Everything else goes, including queued events and axis values.
    bool pad = s.padConnected;
    s = State{};
    s.padConnected = pad;
}

}  // namespace engine
