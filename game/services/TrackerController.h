#pragma once
// The analytics layer's scene object. It owns the service start-up: it checks the analytics
// client's platform dependencies, becomes ready, and then starts remote configuration. It also
// turns structured records into events; nothing structured is sent before it is ready, and
// what comes earlier is dropped, not queued.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/sdk/Analytics.h"

namespace game {

class TrackerController : public engine::Component {
  public:
    static constexpr const char* kNone = "NONE";
    using FieldList = std::vector<std::pair<std::string, std::string>>;

    // Raised once, when the layer becomes ready.
    static inline std::function<void()> onReady;

    // The instance, found in the loaded scenes on first use; null when there is none.
    static TrackerController* Instance();

    bool IsReady() const { return ready; }
    // The first kept field names the event; the others become its text parameters.
    void SendEvent(const FieldList& fields);
    // The first kept field names the property, the second gives its value.
    void SendUserProperty(const FieldList& fields);

    void Awake() override;
    void Start() override;

  private:
    void OnDependencies(engine::DependencyStatus status);
    static FieldList Kept(const FieldList& fields);

    static inline engine::Ref<TrackerController> instance;
    bool ready = false;
    std::vector<std::string> parameterNames;
    std::vector<std::string> parameterValues;
};

// The analytics layer's calls, all going to the TrackerController instance.
class Tracker {
  public:
    static bool IsReady() {
        auto* c = TrackerController::Instance();
        return c && c->IsReady();
    }

    template <class Record>
    static void LogEvent(const Record& record) {
        if (auto* c = TrackerController::Instance(); c && c->IsReady())
            c->SendEvent(FieldsOf(record));
    }

    template <class Record>
    static void SetUserProperties(const Record& record) {
        if (auto* c = TrackerController::Instance(); c && c->IsReady())
            c->SendUserProperty(FieldsOf(record));
    }

    template <class Record>
    static TrackerController::FieldList FieldsOf(const Record& record) {
        TrackerController::FieldList out;
        auto collect = [&out](const char* name, const std::string& text) {
            out.emplace_back(name, text);
        };
        record.Fields(collect);
        return out;
    }
};

}  // namespace game
