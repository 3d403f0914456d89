/*
 * Gives components short access to their game object, and forwards coroutines and timed calls to
 * the engine's shared routine scheduler. The component passes itself as the owner, which is how
 * its routines and calls are later found and cancelled together.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name;
}

void Component::SetEnabled(bool on) {
    // Goes through the world instead of writing the flag here, so the world takes part in each
    // change.
    gameObject_->world().SetEnabled(*this, on);
}

bool Component::isActiveAndEnabled() const {
    // `dead_` is tested first, so a dead component answers without reaching its game object.
    return !dead_ && enabled_ && gameObject_->activeInHierarchy();
}

bool Component::CompareTag(const std::string& tag) const {
    return gameObject_->tag == tag;
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (destroying_ || !isActiveAndEnabled())
        return {};  // like the usual engines: inactive objects run none
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& routine) {
    Engine::Current().routines().Stop(routine);
}

void Component::StopAllCoroutines() {
    Engine::Current().routines().StopAll(this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
    // Unlike StartCoroutine, this accepts an inactive or disabled component; only one being
    // destroyed or already dead is refused.
    if (dead_ || destroying_) return;
    // The negative rate marks a single call, where InvokeRepeating passes its interval.
    Engine::Current().routines().AddInvoke(this, name, delay, -1.0f, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate,
                                std::function<void()> call) {
    if (dead_ || destroying_) return;
    Engine::Current().routines().AddInvoke(this, name, delay, rate, std::move(call));
}

void Component::CancelInvoke(const std::string& name) {
    Engine::Current().routines().CancelInvoke(this, name);
}

void Component::CancelInvoke() {
    Engine::Current().routines().CancelInvokes(this);
}

bool Component::IsInvoking(const std::string& name) const {
    return Engine::Current().routines().IsInvoking(this, name);
}

}  // namespace engine
