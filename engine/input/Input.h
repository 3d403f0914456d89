#pragma once
// Touches, mouse, keyboard and game controllers as game code reads them.
//
// The platform (or a test) feeds raw events with the Simulate* calls at any time; they take
// effect at the next frame's start, when InputSystem advances phases. Within one frame the
// state is stable. The left mouse button is reported as the touch with finger id 0.
// Positions are in window pixels with the origin at the bottom-left.
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};       // pixels, origin bottom-left
    Vec2 deltaPosition{0};  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    static int touchCount();
    static Touch GetTouch(int index);  // 0 <= index < touchCount()
    static const std::vector<Touch>& touches();

    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // pressed this frame
    static bool GetKeyUp(KeyCode key);    // released this frame
    static bool anyKeyDown();

    static Vec2 mousePosition();
    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool gamepadConnected();
    static float GetGamepadAxis(GamepadAxis axis);  // sticks -1..1 (+Y up), triggers 0..1
    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button);

    // Marks this frame's press as handled: readers later in the same frame see no press, so
    // one press does one thing even when what it did opens a screen that reads the same key.
    static void UseKeyDown(KeyCode key);
    static void UseGamepadButtonDown(GamepadButton button);

    // Raw events, from the platform or from tests. Touch finger ids are the caller's; the
    // mouse owns finger 0 while its left button is held.
    static void SimulateTouch(int fingerId, const Vec2& position, TouchPhase phase);
    static void SimulateKey(KeyCode key, bool down);
    static void SimulateMouseMove(const Vec2& position);
    static void SimulateMouseButton(int button, bool down);
    static void SimulateGamepadConnected(bool connected);
    static void SimulateGamepadAxis(GamepadAxis axis, float value);
    static void SimulateGamepadButton(GamepadButton button, bool down);
    // A tap: finger down this frame, up the next.
    static void SimulateTap(const Vec2& position, int fingerId = 0);

    // Ages last frame's state and applies the queued events; InputSystem calls it.
    static void BeginFrame();
    // Forgets everything (tests, focus loss).
    static void Reset();
};

// Steps Input at the very start of each frame.
class InputSystem : public EngineSystem {
  public:
    int Order() const override { return -1000; }
    void BeginFrame() override { Input::BeginFrame(); }
};

}  // namespace engine
