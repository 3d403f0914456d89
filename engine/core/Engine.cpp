/*
 * Drives the frame loop and keeps track of which engine is current. A new engine remembers the one
 * before it and takes its place, and its destructor puts that one back, so nested engines must end
 * in reverse order of creation. Prefs follows the current engine's store through the same changes.
 * The free functions at the end forward to the current engine's world.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : store_(std::make_unique<MemoryStore>()) {
    previous_ = g_current;
    g_current = this;
    Prefs::Bind(store_.get());
    // A loaded scene starts on a fixed-step boundary: its first step comes a whole step after
    // it, so a level plays the same steps whatever the frames before it were.
    scenes_.sceneLoaded.push_back([this](const Scene&) { clock_.fixedAccumulator = 0; });
}

Engine::~Engine() {
    // The world goes first, while the systems and Engine::Current() still exist for code that runs
    // during teardown.
    world_.DestroyAll();
    routines_.Clear();
    systems_.clear();
    ordered_.clear();
    g_current = previous_;
    Prefs::Bind(previous_ ? previous_->store_.get() : nullptr);
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::TryCurrent() {
    return g_current;
}

KeyValueStore& Engine::store() {
    return *store_;
}

void Engine::SetStore(std::unique_ptr<KeyValueStore> store) {
    store_ = std::move(store);
    // An engine that is not current leaves Prefs bound to the current one's store.
    if (g_current == this) Prefs::Bind(store_.get());
}

void Engine::AddSystem(std::type_index key, std::unique_ptr<EngineSystem> system) {
    EngineSystem* raw = system.get();
    // Storing under an existing key frees the old system, so its pointer in ordered_ must go too.
    // The pass below keeps just the pointers the map still owns.
    systems_[key] = std::move(system);
    ordered_.erase(std::remove_if(ordered_.begin(), ordered_.end(),
                                  [&](EngineSystem* s) {
                                      for (auto& [k, v] : systems_)
                                          if (v.get() == s) return false;
                                      return true;
                                  }),
                   ordered_.end());
    ordered_.push_back(raw);
    // A stable sort keeps systems of equal Order in the order they were added.
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

void Engine::Frame(double realDelta) {
    clock_.BeginFrame(realDelta);
    scenes_.SetRequestFrame(clock_.frameCount);
    // A copy, because a hook may add a system through System<T>() and change ordered_ during a
    // loop. A system added this way joins the loops from the next frame.
    auto systems = ordered_;
    for (EngineSystem* s : systems) s->BeginFrame();

    world_.RunPendingStarts();
    // Fixed steps spend the scaled time of this frame in 0.02 s slices.
    while (clock_.fixedAccumulator >= clock_.fixedDeltaTime - 1e-7) {
        // The 1e-7 margin lets a slice run when rounding leaves the accumulator just short. With
        // 0.05 s gathered and 0.02 s steps, two steps run and 0.01 s carries over.
        clock_.fixedAccumulator -= clock_.fixedDeltaTime;
        clock_.inFixedStep = true;
        world_.FixedUpdate();
        for (EngineSystem* s : systems) s->FixedStep(clock_.fixedDeltaTime);
        clock_.fixedTime += clock_.fixedDeltaTime;
        // The flag covers components and systems, and is down again before routines resume.
        clock_.inFixedStep = false;
        routines_.ResumeFixedUpdate();
        // Starts left pending by this step run before the next slice.
        world_.RunPendingStarts();
    }

    world_.RunPendingStarts();
    world_.Update();
    routines_.ResumeFrame();
    routines_.RunInvokes();
    for (EngineSystem* s : systems) s->AfterUpdate();
    world_.LateUpdate();
    for (EngineSystem* s : systems) s->AfterLateUpdate();
    for (EngineSystem* s : systems) s->Render();
    routines_.ResumeEndOfFrame();
    world_.EndOfFrame();
    // Asked before ProcessLoads, so systems hear of the unload while the old scene is still there.
    if (scenes_.LoadsAt(clock_.frameCount))
        for (EngineSystem* s : systems) s->BeforeSceneUnload();
    scenes_.ProcessLoads(clock_.frameCount);
    for (EngineSystem* s : systems) s->EndOfFrame();
    // Between frames, a load request belongs to the frame that comes next.
    scenes_.SetRequestFrame(clock_.frameCount + 1);
}

void Engine::SetApplicationPaused(bool paused) {
    // Repeated reports of the same state are dropped, so components hear changes only; focus
    // events are passed on each time.
    if (paused == paused_) return;
    paused_ = paused;
    world_.BroadcastPause(paused);
}

void Engine::SetApplicationFocused(bool focused) {
    world_.BroadcastFocus(focused);
}

void Engine::Shutdown() {
    if (shutDown_) return;
    // Set first, so a quit hook that calls Shutdown again returns at once. Components hear of the
    // quit before DestroyAll removes them.
    shutDown_ = true;
    world_.BroadcastQuit();
    world_.DestroyAll();
    routines_.Clear();
}

void Destroy(Object* target) {
    Engine::Current().world().Destroy(target);
}
void DestroyImmediate(Object* target) {
    Engine::Current().world().DestroyImmediate(target);
}
void DontDestroyOnLoad(GameObject& object) {
    Engine::Current().world().DontDestroyOnLoad(object);
}

}  // namespace engine
