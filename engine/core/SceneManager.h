#pragma once
// Scenes by build index. Loading replaces the loaded scene: a synchronous load completes at
// the end of the current frame, an asynchronous one at the end of a later frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

struct Scene {
    int buildIndex = -1;
    std::string name;
    int handle = 0;
    bool IsValid() const { return buildIndex >= 0; }
};

struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    bool allowSceneActivation = true;
    std::function<void()> completed;
};

class SceneManager {
  public:
    using Builder = std::function<void()>;
    explicit SceneManager(World& world) : world_(world) {}

    // Registers the content of a scene: the builder creates its objects.
    void Register(int buildIndex, const std::string& name, Builder builder);
    bool Has(int buildIndex) const { return scenes_.count(buildIndex) > 0; }
    // Build index of a scene by name, or -1.
    int IndexOf(const std::string& name) const;
    std::vector<std::string> Names() const;
    int SceneCount() const { return static_cast<int>(scenes_.size()); }

    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads at once, outside the frame (start-up and tests).
    void LoadNow(int buildIndex);
    const Scene& GetActiveScene() const { return active_; }
    bool IsLoadPending() const { return pending_ != nullptr; }
    // True when the pending load will replace the scene at the end of `frame`.
    bool LoadsAt(long long frame) const {
        return pending_ && frame >= pending_->readyFrame &&
               (!pending_->op || pending_->op->allowSceneActivation);
    }

    // Called by the engine: the frame that load requests made now belong to, and the end of
    // every frame.
    void SetRequestFrame(long long frame) { currentFrame_ = frame; }
    void ProcessLoads(long long frame);

    // Notified after a scene has been built and its objects have woken.
    std::vector<std::function<void(const Scene&)>> sceneLoaded;

  private:
    struct Pending {
        int buildIndex;
        long long readyFrame;  // the load happens at the end of this frame or later
        std::shared_ptr<AsyncOperation> op;
    };
    void Build(int buildIndex);

    World& world_;
    std::map<int, std::pair<std::string, Builder>> scenes_;
    Scene active_;
    std::unique_ptr<Pending> pending_;
    int nextHandle_ = 2;  // 1 holds objects made before the first load
    long long currentFrame_ = 1;
};

}  // namespace engine
