/*
 * Keeps scene builders by build index and swaps the active scene for another. LoadScene and
 * LoadSceneAsync only fill the single pending slot, where a newer request replaces an older one;
 * ProcessLoads carries it out through Build at the end of a frame, while LoadNow does so at once.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

void SceneManager::Register(int buildIndex, const std::string& name, Builder builder) {
    scenes_[buildIndex] = {name, std::move(builder)};
}

int SceneManager::IndexOf(const std::string& name) const {
    for (auto& [index, entry] : scenes_)
        if (entry.first == name) return index;
    return -1;
}

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> out;
    for (auto& [index, entry] : scenes_) out.push_back(entry.first);
    return out;
}

void SceneManager::LoadScene(int buildIndex) {
    pending_ = std::make_unique<Pending>(Pending{buildIndex, currentFrame_, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    // Requested in frame 7, the load is ready at the end of frame 8 at the earliest.
    pending_ = std::make_unique<Pending>(Pending{buildIndex, currentFrame_ + 1, op});
    return op;
}

void SceneManager::LoadNow(int buildIndex) {
    pending_.reset();
    Build(buildIndex);
}

void SceneManager::ProcessLoads(long long frame) {
    if (!pending_) return;
    if (pending_->op) pending_->op->progress = 0.9f;
    if (frame < pending_->readyFrame) return;
    if (pending_->op && !pending_->op->allowSceneActivation) return;
    // The slot is emptied before Build, so a load requested by a builder or a sceneLoaded callback
    // stays pending instead of being wiped.
    Pending p = std::move(*pending_);
    pending_.reset();
    Build(p.buildIndex);
    if (p.op) {
        p.op->progress = 1.0f;
        p.op->isDone = true;
        if (p.op->completed) p.op->completed();
    }
}

void SceneManager::Build(int buildIndex) {
    auto it = scenes_.find(buildIndex);
    if (it == scenes_.end()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered.");
        return;
    }
    if (active_.IsValid()) world_.UnloadScene(active_.handle);
    world_.EndOfFrame();  // free what the old scene left before the new one arrives
    active_ = Scene{buildIndex, it->second.first, nextHandle_++};
    // Set before the builder runs, so the new scene is already the active one while its objects
    // are created.
    world_.SetActiveSceneHandle(active_.handle);
    world_.BeginBatch();
    it->second.second();
    world_.EndBatch();
    for (auto& cb : sceneLoaded) cb(active_);
}

}  // namespace engine
