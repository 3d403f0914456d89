#pragma once
// The engine's log: information, warning and error lines to stderr and to a log file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

class Log {
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are dropped everywhere.
    static void SetLevel(LogLevel level);
    static LogLevel GetLevel();
    // Opens (appends to) a log file; an empty path closes it.
    static bool SetFile(const std::string& path);
    // Mirror to stderr (on by default).
    static void SetConsole(bool on);

    // A listener sees every line that passes the level filter; tests use it to read the log.
    using Listener = std::function<void(LogLevel, const std::string&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    static bool ParseLevel(std::string_view name, LogLevel& out);
};

// Collects log lines while alive; handy in tests.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    int CountLevel(LogLevel level) const;
    void Clear() { lines_.clear(); }

  private:
    int id_ = 0;
    std::vector<Line> lines_;
};

}  // namespace engine
