/*
 * Filters log lines by level and sends them to stderr, an optional file and registered listeners.
 * Info, Warning and Error forward to Write, which escapes the text, writes both outputs under the
 * mutex of one shared state, and calls the listeners once the lock is released. LogCapture is such
 * a listener, tied to an object's lifetime.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>

#include "engine/log/FileRotation.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    bool console = true;
    std::FILE* file = nullptr;
    std::string path;
    uint64_t bytes = 0;  // in the file now
    // Ids start at 1 and count up without reuse, so an old id cannot remove a newer listener.
    int nextId = 1;
    std::map<int, Log::Listener> listeners;
};

// A function-local static is built on first use, so logging also works from the constructors of
// other static objects.
LogState& State() {
    static LogState state;
    return state;
}

const char* Tag(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

// Control characters are written as escapes, so text from a stored or published value can
// never start a line of its own that reads like one the game wrote.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the "< 0x20" test;
        // the unsigned copy lets UTF-8 text through unchanged.
        auto u = static_cast<unsigned char>(c);
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (u < 0x20 || u == 0x7f) {
            // Four characters and the terminator fit: byte 0x1b becomes \x1b.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::map<int, Listener> listeners;
    std::string line = Escaped(text);
    {
        std::lock_guard lock(s.mutex);
        if (level < s.level) return;
        if (s.console) std::fprintf(stderr, "[%s] %s\n", Tag(level), line.c_str());
        if (s.file) {
            std::time_t now = std::time(nullptr);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&now));
            int n = std::fprintf(s.file, "%s [%s] %s\n", stamp, Tag(level), line.c_str());
            std::fflush(s.file);
            // fprintf returns a negative number on failure, which must not be added to the
            // unsigned count.
            s.bytes += n > 0 ? uint64_t(n) : 0;
            if (s.bytes >= FileRotation::kMaxBytes) {
                std::fclose(s.file);
                FileRotation::Rotate(s.path);
                s.file = std::fopen(s.path.c_str(), "a");
                s.bytes = 0;
            }
        }
        // Copied so that the listeners run without the lock. The mutex is not recursive, so a
        // listener that logs or removes itself would otherwise deadlock.
        listeners = s.listeners;
    }
    for (auto& [id, listener] : listeners) listener(level, line);
}

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

LogLevel Log::GetLevel() {
    std::lock_guard lock(State().mutex);
    return State().level;
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    s.path = path;
    if (path.empty()) return true;
    // A log left large by earlier runs is rotated before this run writes to it.
    if (FileRotation::SizeOf(path) >= FileRotation::kMaxBytes) FileRotation::Rotate(path);
    // The file is opened for appending, so what it already holds counts towards the rotation
    // limit.
    s.bytes = FileRotation::SizeOf(path);
    s.file = std::fopen(path.c_str(), "a");
    // After a failed open the file stays null, and Write skips the file output.
    return s.file != nullptr;
}

void Log::SetConsole(bool on) {
    std::lock_guard lock(State().mutex);
    State().console = on;
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    std::lock_guard lock(State().mutex);
    State().listeners.erase(id);
}

// Accepts the exact lower-case names that Tag produces; for any other name `out` keeps its value.
bool Log::ParseLevel(std::string_view name, LogLevel& out) {
    if (name == "info")
        out = LogLevel::Info;
    else if (name == "warning")
        out = LogLevel::Warning;
    else if (name == "error")
        out = LogLevel::Error;
    else
        return false;
    return true;
}

// The callback holds `this` and the destructor removes the id, which is why the class cannot be
// copied.
LogCapture::LogCapture() {
    id_ = Log::AddListener([this](LogLevel level, const std::string& text) {
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(id_);
}

// Matches a whole line, not a part of it: "disk" does not find "disk full". Lines arrive already
// escaped, so a newline has to be searched for as a backslash and an n.
bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const Line& l : lines_) n += l.text == text ? 1 : 0;
    return n;
}

int LogCapture::CountLevel(LogLevel level) const {
    int n = 0;
    for (const Line& l : lines_) n += l.level == level ? 1 : 0;
    return n;
}

}  // namespace engine
