#pragma once
// The far end of the local analytics and attribution clients: one JSON object per line in
// "analytics.jsonl" in the data folder, each stamped with the wall-clock time and the engine's
// real time. The file is rotated at FileRotation::kMaxBytes, the newest few kept.
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/EngineSystem.h"

namespace engine {

class AnalyticsJournal : public EngineSystem {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // The running engine's journal.
    static AnalyticsJournal& Get();

    // Appends one line; fields of `entry` keep their order after the time stamps. Returns
    // false when there is no usable data folder (the first failure is logged).
    bool Write(nlohmann::ordered_json entry);
    // Opens the file now; false when it cannot be written.
    bool Open();
    std::string Path() const;

  private:
    std::ofstream file_;
    uint64_t bytes_ = 0;  // in the file now
    bool failed_ = false;
};

}  // namespace engine
