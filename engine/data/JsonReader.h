#pragma once
// The one way the game reads a data file or a stored record: parse the text within its limits,
// then walk it with a reader that takes fields with defaults, ranges and type checks, and
// collects every problem as "<file>: <json-pointer>: <reason>" instead of throwing. Whether a
// problem is an error (the file cannot be used) or a warning (the field keeps its default) is
// the reader's choice: `strict` readers report bad fields as errors, lenient ones as warnings.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JsonValue.h"

namespace engine::data {

struct Issue {
    bool error = true;
    std::string file;
    std::string where;  // JSON pointer; "/" for the whole text
    std::string reason;
    // "<file>: <where>: <reason>" ("warning: " before the reason of a warning)
    std::string Text() const;
};

class Reader {
  public:
    // `strict`: a field that cannot be read is an error; otherwise a warning and its default.
    explicit Reader(std::string file, bool strict = true)
        : file_(std::move(file)), strict_(strict) {}

    // Parses `text`; nothing (and an error) when it is refused.
    std::optional<Value> Parse(std::string_view text, const Limits& limits = {});
    // Reads and parses a file of at most limits.maxBytes.
    std::optional<Value> ParseFile(const std::string& path, const Limits& limits = {});

    void Error(const std::string& where, const std::string& reason);
    void Warn(const std::string& where, const std::string& reason);
    // An error when strict, else a warning.
    void Problem(const std::string& where, const std::string& reason);

    const std::string& file() const { return file_; }
    const std::vector<Issue>& issues() const { return issues_; }
    std::vector<Issue>& issues() { return issues_; }
    int errorCount() const;
    int warningCount() const { return int(issues_.size()) - errorCount(); }
    bool ok() const { return errorCount() == 0; }
    // Every issue, one per line.
    std::string Report() const;

    // ---- fields of an object; `at` is the object's pointer ----------------------------------
    // The member `key`, null when absent (or `object` is not an object).
    static const Value* Member(const Value& object, std::string_view key) {
        return object.Find(key);
    }
    // True when `v` is an object; otherwise reports "expected an object".
    bool Object(const Value& v, const std::string& at);
    // Warns about members not in `known` (likely typos); past `maxReported` they are counted.
    void Keys(const Value& object, const std::string& at, std::initializer_list<const char*> known,
              size_t maxReported = 20);

    double Number(const Value& object, const std::string& at, std::string_view key, double fallback,
                  double min = -1e9, double max = 1e9, bool required = false);
    double NumberValue(const Value& v, const std::string& at, double fallback, double min = -1e9,
                       double max = 1e9);
    int64_t Integer(const Value& object, const std::string& at, std::string_view key,
                    int64_t fallback, int64_t min, int64_t max, bool required = false);
    int64_t IntegerValue(const Value& v, const std::string& at, int64_t fallback, int64_t min,
                         int64_t max);
    bool Bool(const Value& object, const std::string& at, std::string_view key, bool fallback);
    std::string Text(const Value& object, const std::string& at, std::string_view key,
                     const std::string& fallback, bool required = false);
    // A text that must be one of `allowed`.
    std::string OneOf(const Value& object, const std::string& at, std::string_view key,
                      const std::string& fallback, const std::vector<std::string>& allowed);

    // Calls read(element, pointer) for every element of the list `key` (nothing when absent).
    void Each(const Value& object, const std::string& at, std::string_view key,
              const std::function<void(const Value&, const std::string&)>& read);

  private:
    std::string file_;
    bool strict_ = true;
    std::vector<Issue> issues_;
};

// Reads at most `maxBytes` of a file into `out`. False with `error` set when the file cannot be
// opened, is not a regular file or device, or holds more than `maxBytes` (an endless device
// such as /dev/zero stops there).
bool ReadFileText(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

// The size caps of the files the game reads, in one place so that they are documented once.
namespace caps {
constexpr size_t kLevelFile = 1 << 20;          // a level file (the largest ships ~4 KB)
constexpr size_t kCatalogue = 1 << 20;          // cars.json and cars.stats.json
constexpr size_t kScript = 1 << 20;             // a --script file
constexpr size_t kPublishedConfig = 256 << 10;  // the published remote configuration
constexpr size_t kStoredRecord = 1 << 20;       // a stored record: profile, customisation, keys
constexpr size_t kPicture = 16 << 20;           // a cached PNG picture
}  // namespace caps

}  // namespace engine::data
