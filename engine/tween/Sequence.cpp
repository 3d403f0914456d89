/*
 * Plays a list of child tweens from one play head. The builder calls place children by start time
 * until the sequence starts. After that the base class's Render drives Evaluate, which turns loop
 * and local time into a head position, and MoveHead passes each due child its own position. Moving
 * back goes through Backward, which runs no callbacks. head_ and lastLoop_ hold what was shown
 * last, so the next frame can tell its direction and which loops have passed.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {
namespace {

// A zero-length child whose completion is the callback.
class CallbackCore final : public TweenCore {
  protected:
    // Nothing to show: with no delay and no duration, the first Render already reaches the end and
    // runs onComplete.
    void Evaluate(float, int, bool) override {}
};

}  // namespace

bool SequenceCore::Add(const std::shared_ptr<TweenCore>& child, double at) {
    if (started || killed) {
        Log::Warning("Tween sequence: cannot add to a sequence that has started or was killed");
        return false;
    }
    if (!child || child.get() == this || child->killed || child->started || child->inSequence) {
        Log::Warning(
            "Tween sequence: the tween cannot join (empty, killed, started or nested twice)");
        return false;
    }
    at = std::max(0.0, at);
    // Must come before FullLength is read below: it makes Endless() false, so a child with loops
    // -1 counts as one loop and the length stays finite.
    child->inSequence = true;
    child->playing = true;
    auto pos = std::upper_bound(children_.begin(), children_.end(), at,
                                [](double t, const Child& c) { return t < c.start; });
    children_.insert(pos, Child{child, at});
    duration = std::max(duration, static_cast<float>(at + child->FullLength()));
    return true;
}

void SequenceCore::Shift(double seconds) {
    for (Child& c : children_) c.start += seconds;
    lastStart += seconds;
    duration += static_cast<float>(seconds);
}

void SequenceCore::Startup() {
    head_ = 0;
    lastLoop_ = 0;
}

// Render does not look at the target itself, so a child whose target is gone has to be stopped
// here, before its accessors can run.
void SequenceCore::RenderChild(TweenCore& child, double pos, bool callbacks) {
    if (child.TargetLost()) {
        child.KillSilently();
        return;
    }
    child.Render(pos, callbacks);
}

void SequenceCore::MoveHead(double head, bool callbacks) {
    if (head < head_) {
        Backward(head);
        return;
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        const Child& c = children_[i];
        // Children are sorted by start, so the later ones are not due either.
        if (c.start > head) break;
        TweenCore& t = *c.tween;
        if (t.killed || t.complete) continue;
        const double full = t.FullLength();
        double pos = std::min(head - c.start, full);
        // Child starts are doubles, the sequence's length a float: a child that ends with the
        // sequence may fall a rounding error short of its end and never complete.
        if (full - pos < 1e-5) pos = full;
        // Already shown at this position. The end is exempt because a zero-length callback sits at
        // 0 with a full length of 0 and must still be rendered to fire.
        if (t.started && pos == t.position && pos < full) continue;
        RenderChild(t, pos, callbacks);
        if (killed) return;  // a callback killed the whole sequence
    }
    head_ = head;
}

void SequenceCore::Backward(double head) {
    // Latest first, so the earliest child's start value is what remains.
    for (size_t i = children_.size(); i-- > 0;) {
        const Child& c = children_[i];
        TweenCore& t = *c.tween;
        if (t.killed || !t.started) continue;
        double pos = std::clamp(head - c.start, 0.0, t.FullLength());
        if (pos != t.position) RenderChild(t, pos, false);
        // A child whose end lies ahead again may complete again: with the head back at 1, a
        // callback at 2 will fire on the next forward pass.
        if (head < c.start + t.FullLength()) t.complete = false;
    }
    head_ = head;
}

void SequenceCore::Rewind() {
    Backward(0);
    // Backward(0) leaves a zero-length child at 0 complete, since 0 < 0 is false, so the flags are
    // cleared for all children.
    for (Child& c : children_) c.tween->complete = false;
}

void SequenceCore::Evaluate(float local, int loop, bool callbacks) {
    const bool yoyo = loopType == LoopType::Yoyo;
    auto backwards = [&](int l) { return yoyo && (l & 1); };
    if (loop > lastLoop_) {
        // Finish every loop passed since the last frame, so no child or callback is skipped.
        int first = std::max(lastLoop_, loop - 64);
        // From loop 0 to loop 2 this finishes passes 0 and 1. At most 64 passes are replayed: a
        // jump from 0 to 100 runs 36 to 99. A yoyo pass ends where the next begins, so only the
        // other loop types rewind.
        for (int l = first; l < loop && !killed; ++l) {
            MoveHead(backwards(l) ? 0 : duration, callbacks);
            if (!yoyo) Rewind();
        }
    } else if (loop < lastLoop_) {
        Rewind();
    }
    if (killed) return;
    lastLoop_ = loop;
    // With a duration of 2, a backward yoyo loop at local 0.5 puts the head at 1.5.
    const double head = backwards(loop) ? duration - local : local;
    if (loop == 0 && head == 0 && head_ > 0) {
        Rewind();  // back at the very beginning (a restart): everything may run again
        return;
    }
    MoveHead(head, callbacks);
}

void SequenceCore::OnKilled(bool silently) {
    for (Child& c : children_) {
        if (silently)
            c.tween->KillSilently();
        else
            c.tween->Kill(false);
    }
}

void SequenceCore::Release() {
    TweenCore::Release();
    for (Child& c : children_) c.tween->Release();
    children_.clear();
}

// The old duration is read before Add raises it. lastStart moves only on success, so a refused
// tween does not change where Join places the next one.
Sequence& Sequence::Append(const Tween& tween) {
    if (SequenceCore* s = Core()) {
        double at = s->duration;
        if (s->Add(tween.core(), at)) s->lastStart = at;
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (SequenceCore* s = Core()) s->Add(tween.core(), s->lastStart);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (SequenceCore* s = Core()) {
        if (s->Add(tween.core(), at)) s->lastStart = std::max(0.0f, at);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* s = Core(); s && !s->started && seconds > 0) s->Extend(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceCore* s = Core(); s && !s->started && seconds > 0) s->Shift(seconds);
    return *this;
}

// lastStart stays as it was, so a Join after a callback still pairs with the last tween.
Sequence& Sequence::AppendCallback(TweenCallback call) {
    if (SequenceCore* s = Core()) InsertCallback(s->duration, std::move(call));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, TweenCallback call) {
    if (SequenceCore* s = Core()) {
        auto callback = std::make_shared<CallbackCore>();
        callback->onComplete = std::move(call);
        s->Add(callback, at);
    }
    return *this;
}

}  // namespace engine
