#pragma once
// Frame-driven routines as C++20 coroutines. A routine is a member function returning
// `Routine`, started with Component::StartCoroutine and stopped with its component:
//
//     Routine Blink() {
//         co_await WaitForSeconds(0.5f);
//         co_await NextFrame();
//         co_await WaitUntil([this] { return ready; });
//     }
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class Component;
struct RoutineState;

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
// Scaled time counted in fixed steps: resumes right after the step that completes `seconds`,
// so what follows happens at the same step whatever the frame rate (gameplay timers).
struct WaitForFixedSeconds {
    explicit WaitForFixedSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

enum class WaitKind {
    None,
    ScaledTime,
    RealTime,
    NextFrame,
    EndOfFrame,
    FixedUpdate,
    FixedTime,
    Until,
    Child
};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine frame over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle_); }

  private:
    Handle handle_;
};

// A started routine, for StopCoroutine. Tests false once it has finished or been stopped.
class Coroutine {
  public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool Running() const;
    explicit operator bool() const { return Running(); }
    const std::shared_ptr<RoutineState>& State() const { return state_; }

  private:
    std::shared_ptr<RoutineState> state_;
};

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;    // scaled or real time, by `wait`
    long long frame = 0;  // frame in which the wait began
    std::function<bool()> until;
    std::shared_ptr<RoutineState> child;
    bool done = false;
    bool stopped = false;
    bool running = false;
};

struct Routine::promise_type {
    RoutineState* state = nullptr;  // set by the scheduler before the first resume
    std::shared_ptr<RoutineState> pendingChild;
    Routine pendingChildRoutine;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Awaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitForSeconds w);
    Awaiter await_transform(WaitForSecondsRealtime w);
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(WaitForEndOfFrame);
    Awaiter await_transform(WaitForFixedUpdate);
    Awaiter await_transform(WaitForFixedSeconds w);
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(WaitWhile w);
    // Runs another routine to its end on the same component, then continues.
    Awaiter await_transform(Routine child);
    Awaiter await_transform(Coroutine started);
};

}  // namespace engine
