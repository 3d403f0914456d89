#pragma once
// The running engine: world, clock, scenes, routines, systems and the frame loop.
//
// One frame: systems' BeginFrame; pending Starts; fixed steps (components' FixedUpdate, then
// systems' FixedStep) while the scaled clock has 0.02 s to spend; Update; routines and delayed
// calls; systems' AfterUpdate (tweens); LateUpdate; systems' AfterLateUpdate; Render;
// end-of-frame routines; destruction; scene loads; systems' EndOfFrame.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

class KeyValueStore;

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (tests make one per case).
    static Engine& Current();
    static Engine* TryCurrent();

    World& world() { return world_; }
    Clock& clock() { return clock_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }

    // The key-value store; an in-memory one until the platform sets another.
    KeyValueStore& store();
    void SetStore(std::unique_ptr<KeyValueStore> store);

    // A system of type T, created and registered on first use.
    template <class T>
    T& System() {
        auto key = std::type_index(typeid(T));
        auto it = systems_.find(key);
        if (it == systems_.end()) {
            auto owned = std::make_unique<T>();
            T* raw = owned.get();
            AddSystem(key, std::move(owned));
            return *raw;
        }
        return static_cast<T&>(*it->second);
    }
    template <class T>
    T* FindSystem() {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <class T>
    void InstallSystem(std::unique_ptr<T> system) {
        AddSystem(std::type_index(typeid(T)), std::move(system));
    }

    // Runs one frame that took `realDelta` seconds of real time.
    void Frame(double realDelta);

    // Application events from the platform.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocused(bool focused);
    bool IsApplicationPaused() const { return paused_; }
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Tells every component the application quits, then tears the world down.
    void Shutdown();

    bool headless = true;

  private:
    void AddSystem(std::type_index key, std::unique_ptr<EngineSystem> system);

    Clock clock_;
    World world_;
    RoutineScheduler routines_{clock_};
    SceneManager scenes_{world_};
    std::unique_ptr<KeyValueStore> store_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> ordered_;
    Engine* previous_ = nullptr;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

// Static helpers in the style game code expects.
void Destroy(Object* target);
void DestroyImmediate(Object* target);
void DontDestroyOnLoad(GameObject& object);
template <class T>
T* FindFirstObjectByType(bool includeInactive = false) {
    return Engine::Current().world().template FindFirst<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsByType(bool includeInactive = false) {
    return Engine::Current().world().template FindAll<T>(includeInactive);
}

}  // namespace engine
