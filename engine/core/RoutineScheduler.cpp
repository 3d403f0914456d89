/*
 * Runs coroutines and delayed calls against the engine clock. Each co_await goes through an
 * await_transform overload, which records in the routine's RoutineState what it waits for; the
 * Resume passes compare that record with the clock and step the routines that are due. Start runs
 * a routine at once up to its first wait. An ended routine gives up its coroutine frame first and
 * its list entry later, when Collect closes a pass. Timers sit in a list of their own and are
 * walked in the same way by RunInvokes.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace engine {

// ---- Routine and its promise -------------------------------------------------------------

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far is destroyed before the new one is taken; the self-assignment test
        // keeps this from freeing the very frame being moved.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Coroutine::Running() const {
    return state_ && !state_->done && !state_->stopped;
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("A routine stopped on an exception.");
    // Control goes on to final_suspend after this, so Step gets the routine back and finishes it
    // like one that returned.
    if (state) state->stopped = true;
}

namespace {
const Clock& ClockNow() {
    return Engine::Current().clock();
}
}  // namespace

using Awaiter = Routine::promise_type::Awaiter;

Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    state->wait = WaitKind::ScaledTime;
    // With time at 10.0 and a wait of 0.5 the routine is due at 10.5. Ready also asks for a later
    // frame, so even a wait of zero lasts until the next one.
    state->wakeAt = ClockNow().time + w.seconds;
    state->frame = ClockNow().frameCount;
    return {};
}

Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    state->wait = WaitKind::RealTime;
    state->wakeAt = ClockNow().realtimeSinceStartup + w.seconds;
    state->frame = ClockNow().frameCount;
    return {};
}

Awaiter Routine::promise_type::await_transform(NextFrame) {
    state->wait = WaitKind::NextFrame;
    state->frame = ClockNow().frameCount;
    return {};
}

Awaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    state->wait = WaitKind::EndOfFrame;
    state->frame = ClockNow().frameCount;
    return {};
}

Awaiter Routine::promise_type::await_transform(WaitForFixedUpdate) {
    state->wait = WaitKind::FixedUpdate;
    state->frame = ClockNow().frameCount;
    return {};
}

Awaiter Routine::promise_type::await_transform(WaitForFixedSeconds w) {
    state->wait = WaitKind::FixedTime;
    // ResumeFixedUpdate compares this with fixedTime alone and ignores the frame number, so the
    // wait can end in the same frame it began when that frame runs several fixed steps.
    state->wakeAt = ClockNow().fixedTime + w.seconds;
    state->frame = ClockNow().frameCount;
    return {};
}

Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    state->wait = WaitKind::Until;
    state->until = std::move(w.predicate);
    state->frame = ClockNow().frameCount;
    return {};
}

Awaiter Routine::promise_type::await_transform(WaitWhile w) {
    state->wait = WaitKind::Until;
    // Stored as a negated Until, so one case in Ready serves both kinds of condition.
    state->until = [p = std::move(w.predicate)] { return !p(); };
    state->frame = ClockNow().frameCount;
    return {};
}

Awaiter Routine::promise_type::await_transform(Routine child) {
    state->wait = WaitKind::Child;
    state->frame = ClockNow().frameCount;
    // The promise has no scheduler to start the child with, so the child is parked here until Step
    // sees the parent suspended and starts it.
    pendingChildRoutine = std::move(child);
    return {};
}

Awaiter Routine::promise_type::await_transform(Coroutine started) {
    state->wait = WaitKind::Child;
    state->frame = ClockNow().frameCount;
    // An empty Coroutine leaves child null, which Ready counts as finished, so the parent simply
    // goes on in a later ResumeFrame.
    state->child = started.State();
    return {};
}

// ---- Scheduler ---------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

Coroutine RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto s = std::make_shared<RoutineState>();
    s->handle = routine.Release();
    s->owner = owner;
    // Must be set before the first Step, since await_transform writes the wait through this
    // pointer.
    s->handle.promise().state = s.get();
    routines_.push_back(s);
    Step(s);
    return Coroutine(s);
}

void RoutineScheduler::Step(const std::shared_ptr<RoutineState>& s) {
    s->running = true;
    // The old wait is cleared before the resume because the body records its next one during it;
    // clearing afterwards would wipe the new wait.
    s->wait = WaitKind::None;
    s->until = nullptr;
    s->child.reset();
    s->handle.resume();
    s->running = false;
    // A body that stops itself only gets flagged while running is set. Its frame is destroyed
    // here, once it has suspended, as a coroutine must not be destroyed while it executes.
    if (s->stopped || s->handle.done()) {
        Finish(*s);
        return;
    }
    auto& promise = s->handle.promise();
    if (promise.pendingChildRoutine.Valid()) {
        // The child takes its first step inside this call and is appended to routines_, which may
        // reallocate. The reference s must therefore point to a shared_ptr outside that list, as
        // the callers' local copies do.
        Coroutine child = Start(s->owner, std::move(promise.pendingChildRoutine));
        s->child = child.State();
    }
}

void RoutineScheduler::Finish(RoutineState& s) {
    // Set before the frame is destroyed, because that runs the destructors of the body's locals
    // and a Stop made from one must return early. A second Finish finds a null handle and destroys
    // nothing.
    s.done = true;
    if (s.handle) {
        s.handle.destroy();
        s.handle = nullptr;
    }
}

void RoutineScheduler::Stop(const Coroutine& c) {
    auto& s = c.State();
    if (!s || s->done) return;
    s->stopped = true;
    if (!s->running) Finish(*s);
}

void RoutineScheduler::StopAll(Component* owner) {
    // Entries are marked and kept, so a walk in ResumeWhere that led here keeps its indexes valid.
    for (auto& s : routines_)
        if (s->owner == owner && !s->done) {
            s->stopped = true;
            if (!s->running) Finish(*s);
        }
}

bool RoutineScheduler::Ready(const RoutineState& s) const {
    // Keeps a wait from ending in the frame that began it. Child waits skip this test, but a child
    // started by its parent sits behind it in the list, so the parent goes on in the first
    // ResumeFrame after the child ends.
    bool laterFrame = clock_.frameCount > s.frame;
    switch (s.wait) {
        case WaitKind::ScaledTime:
            return laterFrame && clock_.time >= s.wakeAt - 1e-9;
        case WaitKind::RealTime:
            return laterFrame && clock_.realtimeSinceStartup >= s.wakeAt - 1e-9;
        case WaitKind::NextFrame:
            return laterFrame;
        case WaitKind::Until:
            return laterFrame && s.until && s.until();
        case WaitKind::Child:
            return !s.child || s.child->done || s.child->stopped;
        case WaitKind::None:
            return true;
        default:
            // End-of-frame and fixed-step waits have passes of their own and are never ready here.
            return false;
    }
}

template <class Pick>
void RoutineScheduler::ResumeWhere(const Pick& pick) {
    // Routines started during the pass wait for the next one. Walking by index up to the count
    // at the start sees exactly the others without copying the list; each entry is held while
    // it runs, since starting a routine may grow the list (and a clear ends the walk).
    for (size_t i = 0, n = routines_.size(); i < n && i < routines_.size(); ++i) {
        std::shared_ptr<RoutineState> s = routines_[i];
        if (!s->done && !s->stopped && pick(*s)) Step(s);
    }
    Collect();
}

void RoutineScheduler::ResumeFrame() {
    ResumeWhere([this](const RoutineState& s) {
        return s.wait != WaitKind::EndOfFrame && s.wait != WaitKind::FixedUpdate &&
               s.wait != WaitKind::FixedTime && Ready(s);
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere([](const RoutineState& s) { return s.wait == WaitKind::EndOfFrame; });
}

void RoutineScheduler::ResumeFixedUpdate() {
    ResumeWhere([this](const RoutineState& s) {
        return s.wait == WaitKind::FixedUpdate ||
               (s.wait == WaitKind::FixedTime && clock_.fixedTime >= s.wakeAt - 1e-6);
    });
}

void RoutineScheduler::Collect() {
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->done; }),
        routines_.end());
}

void RoutineScheduler::Clear() {
    for (auto& s : routines_) Finish(*s);
    routines_.clear();
    timers_.clear();
}

void RoutineScheduler::AddInvoke(Component* owner, const std::string& name, float delay, float rate,
                                 std::function<void()> call) {
    auto t = std::make_shared<Timer>();
    t->owner = owner;
    t->name = name;
    // Counted in scaled time, so pending calls stand still while timeScale is 0. A negative delay
    // counts as zero.
    t->due = clock_.time + std::max(0.0f, delay);
    t->rate = rate;
    t->call = std::move(call);
    timers_.push_back(std::move(t));
}

void RoutineScheduler::CancelInvoke(const Component* owner, const std::string& name) {
    // Flagged rather than erased, so that a call may cancel timers, its own included, while
    // RunInvokes walks the list.
    for (auto& t : timers_)
        if (t->owner == owner && t->name == name) t->cancelled = true;
}

void RoutineScheduler::CancelInvokes(const Component* owner) {
    for (auto& t : timers_)
        if (t->owner == owner) t->cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Component* owner, const std::string& name) const {
    for (auto& t : timers_)
        if (!t->cancelled && t->owner == owner && t->name == name) return true;
    return false;
}

void RoutineScheduler::RunInvokes() {
    // As with routines: timers added by a call wait for the next pass.
    for (size_t i = 0, n = timers_.size(); i < n && i < timers_.size(); ++i) {
        std::shared_ptr<Timer> t = timers_[i];
        if (t->cancelled || clock_.time < t->due - 1e-9) continue;
        // Settled before the call runs, so IsInvoking already reports false for a one-shot timer
        // inside its own call. A repeating timer counts from its old due time, not from now: due
        // at 2.0 with rate 0.5 and run at 2.1, it is next due at 2.5. It runs at most once a pass,
        // and a rate of 0 is raised to 0.001.
        if (t->rate < 0)
            t->cancelled = true;
        else
            t->due += std::max(t->rate, 0.001f);
        if (t->call) t->call();
    }
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t->cancelled; }),
        timers_.end());
}

}  // namespace engine
