#include "engine/sdk/LocalRemoteConfig.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/data/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/sdk/MainThreadDispatcher.h"

namespace engine {
namespace {

enum class FileState { Missing, Malformed, Read };

struct Published {
    FileState state = FileState::Missing;
    ConfigValues values;
    std::string error;
};

Published ReadPublished(const std::string& path) {
    Published p;
    if (path.empty()) return p;
    std::string text, error;
    if (!std::filesystem::exists(path)) return p;
    if (!data::ReadFileText(path, LocalRemoteConfig::kMaxFileBytes, text, error)) {
        p.state = FileState::Malformed;
        p.error = "/: " + error;
        return p;
    }
    if (auto values = ParsePublishedConfig(text, p.error)) {
        p.state = FileState::Read;
        p.values = std::move(*values);
    } else {
        p.state = FileState::Malformed;
    }
    return p;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(double fetchDelaySeconds) : fetchDelay_(fetchDelaySeconds) {}

LocalRemoteConfig::~LocalRemoteConfig() {
    if (worker_.joinable()) worker_.join();
}

void LocalRemoteConfig::StartFetch() {
    if (worker_.joinable()) worker_.join();  // the previous read posted its answer long ago
    auto& dispatcher = MainThreadDispatcher::Get();
    std::string path =
        Application::dataPath.empty() ? std::string() : Application::dataPath + "/" + kFileName;
    std::weak_ptr<bool> alive = alive_;

    // Back on the main thread: answer once the simulated delay has passed.
    auto answer = [this, path](Published published) {
        FetchReport report;
        switch (published.state) {
            case FileState::Missing:
                Log::Info("Remote configuration: nothing published at " +
                          (path.empty() ? std::string("(no data folder)") : path) + ".");
                break;
            case FileState::Malformed:
                Log::Warning("Remote configuration: " + path + ": " + published.error);
                report.result = {FetchResult::Outcome::Faulted, published.error};
                break;
            case FileState::Read:
                report.status = LastFetchStatus::Success;
                report.reason = FetchFailureReason::Unknown;
                report.values = std::move(published.values);
                break;
        }
        FinishFetch(std::move(report));
    };

    // The worker reads and posts its answer to the main thread. The answer is given when the
    // simulated delay has passed; a read still under way then is waited for (a local file is
    // read in moments), so a run with a fixed time step sees it at the same frame every time.
    auto arrived = std::make_shared<std::optional<Published>>();
    worker_ = std::thread([queue = dispatcher.Queue(), path, arrived] {
        Published published = ReadPublished(path);
        queue->Post([arrived, published = std::move(published)]() mutable {
            *arrived = std::move(published);
        });
    });
    dispatcher.After(fetchDelay_, [this, alive, arrived, answer]() mutable {
        if (alive.expired()) return;  // the client went away while the timer waited
        if (!*arrived) {
            if (worker_.joinable()) worker_.join();
            MainThreadDispatcher::Get().Queue()->Drain();
        }
        if (*arrived) answer(std::move(**arrived));
    });
}

}  // namespace engine
