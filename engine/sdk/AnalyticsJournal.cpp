/*
 * Turns each analytics entry into one stamped JSON line at the end of the journal file. Writing
 * opens the file on first use, and a failed open is remembered, so later calls return false at
 * once without retrying or logging again. The size is read from disk on opening and then counted
 * in memory, which tells the writer when to rotate.
 */
#include "engine/sdk/AnalyticsJournal.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/log/FileRotation.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

std::string UtcTimestamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    // The remainder keeps only the part below a second: 1700000000123 ms since the epoch gives
    // 123, printed as ".123Z".
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(millis));
    return text;
}

}  // namespace

AnalyticsJournal& AnalyticsJournal::Get() {
    return Engine::Current().System<AnalyticsJournal>();
}

std::string AnalyticsJournal::Path() const {
    return Application::dataPath.empty() ? std::string() : Application::dataPath + "/" + kFileName;
}

bool AnalyticsJournal::Open() {
    if (file_.is_open()) return true;
    if (failed_) return false;
    std::string path = Path();
    if (!path.empty()) {
        // A file left full by an earlier run is moved aside first, so bytes_ then counts the file
        // that is really appended to.
        if (FileRotation::SizeOf(path) >= FileRotation::kMaxBytes) FileRotation::Rotate(path);
        bytes_ = FileRotation::SizeOf(path);
        file_.open(path, std::ios::app | std::ios::binary);
    }
    if (!file_.is_open()) {
        failed_ = true;
        Log::Warning(path.empty() ? "Analytics journal off: no data folder."
                                  : "Analytics journal off: cannot write " + path + ".");
        return false;
    }
    return true;
}

bool AnalyticsJournal::Write(nlohmann::ordered_json entry) {
    if (!Open()) return false;
    nlohmann::ordered_json line;
    line["time"] = UtcTimestamp();
    line["realtime"] = Engine::Current().clock().realtimeSinceStartup;
    // Copied after the stamps, so an entry with its own "time" or "realtime" key replaces the
    // stamp's value.
    for (auto& [key, value] : entry.items()) line[key] = value;
    // Every line is flushed, so a crash keeps what was reported before it.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    file_ << text << '\n';
    file_.flush();
    // Taken before rotation, because closing and reopening would change the stream state this
    // line's result is read from.
    bool ok = static_cast<bool>(file_);
    bytes_ += text.size() + 1;
    if (bytes_ >= FileRotation::kMaxBytes) {
        // Rotated between lines, so every file holds whole lines.
        file_.close();
        FileRotation::Rotate(Path());
        bytes_ = 0;
        file_.open(Path(), std::ios::app | std::ios::binary);
    }
    return ok;
}

}  // namespace engine
