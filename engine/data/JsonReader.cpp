/*
 * Turns a file or text into a value tree and takes checked fields out of it. ParseFile goes
 * through ReadFileText and Parse; the caller then walks the tree, passing each object along with
 * its pointer. The field methods look up a member, extend the pointer by its key and check type
 * and range. On a mismatch they append to issues_ and hand back the caller's fallback, so a walk
 * continues past bad fields and collects their problems in one go. Fallbacks themselves are not
 * range-checked.
 */
#include "engine/data/JsonReader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>

namespace engine::data {
namespace {

std::string Place(const std::string& at, std::string_view key) {
    return Pointer(at, key);
}

std::string Range(double min, double max) {
    char s[96];
    // %g keeps six significant digits, so the default bounds appear as [-1e+09, 1e+09].
    std::snprintf(s, sizeof s, "[%g, %g]", min, max);
    return s;
}

std::string Shown(double d) {
    // The parser stores a number such as 1e999 as infinite, which would otherwise print as "inf".
    if (std::isinf(d)) return "beyond the range of numbers";
    char s[48];
    std::snprintf(s, sizeof s, "%g", d);
    return s;
}

}  // namespace

std::string Issue::Text() const {
    return file + ": " + (where.empty() ? "/" : where) + ": " + (error ? "" : "warning: ") + reason;
}

std::optional<Value> Reader::Parse(std::string_view text, const Limits& limits) {
    ParseError e;
    std::optional<Value> v = data::Parse(text, limits, e);
    // Reported through Error rather than Problem: text that does not parse is an error for a
    // lenient reader too.
    if (!v) Error(e.where, e.reason);
    return v;
}

std::optional<Value> Reader::ParseFile(const std::string& path, const Limits& limits) {
    std::string text, error;
    if (!ReadFileText(path, limits.maxBytes, text, error)) {
        Error("/", error);
        return std::nullopt;
    }
    return Parse(text, limits);
}

void Reader::Error(const std::string& where, const std::string& reason) {
    issues_.push_back({true, file_, where.empty() ? "/" : where, reason});
}

void Reader::Warn(const std::string& where, const std::string& reason) {
    issues_.push_back({false, file_, where.empty() ? "/" : where, reason});
}

void Reader::Problem(const std::string& where, const std::string& reason) {
    // The one place where strict_ is consulted; checks that should depend on it have to report
    // through here.
    strict_ ? Error(where, reason) : Warn(where, reason);
}

int Reader::errorCount() const {
    return int(std::count_if(issues_.begin(), issues_.end(), [](auto& i) { return i.error; }));
}

std::string Reader::Report() const {
    std::string s;
    for (const Issue& i : issues_) s += i.Text() + "\n";
    return s;
}

bool Reader::Object(const Value& v, const std::string& at) {
    if (v.IsObject()) return true;
    Problem(at, "expected an object");
    return false;
}

// Unknown keys are warnings even for a strict reader, so they do not affect ok(). With 23 unknown
// keys and a limit of 20, 20 are named and one last warning says "3 more".
void Reader::Keys(const Value& object, const std::string& at,
                  std::initializer_list<const char*> known, size_t maxReported) {
    if (!object.IsObject()) return;
    std::set<std::string_view> allowed(known.begin(), known.end());
    size_t unknown = 0;
    for (const std::string& key : object.keys()) {
        if (allowed.count(key)) continue;
        if (++unknown <= maxReported) Warn(Place(at, key), "unknown key, ignored");
    }
    if (unknown > maxReported)
        Warn(at, std::to_string(unknown - maxReported) + " more unknown keys, ignored");
}

double Reader::Number(const Value& object, const std::string& at, std::string_view key,
                      double fallback, double min, double max, bool required) {
    const Value* v = Member(object, key);
    // Absent and null differ: a member holding null is found, and then fails the type check in
    // NumberValue.
    if (!v) {
        if (required) Problem(Place(at, key), "missing");
        return fallback;
    }
    return NumberValue(*v, Place(at, key), fallback, min, max);
}

double Reader::NumberValue(const Value& v, const std::string& at, double fallback, double min,
                           double max) {
    if (!v.IsNumber()) {
        Problem(at, "expected a number");
        return fallback;
    }
    double d = v.AsDouble();
    // The finite test is needed beside the bounds, because a NaN compares false with both of them.
    if (!std::isfinite(d) || d < min || d > max) {
        Problem(at, "must lie in " + Range(min, max) + ", is " + Shown(d));
        return fallback;
    }
    return d;
}

int64_t Reader::Integer(const Value& object, const std::string& at, std::string_view key,
                        int64_t fallback, int64_t min, int64_t max, bool required) {
    const Value* v = Member(object, key);
    if (!v) {
        if (required) Problem(Place(at, key), "missing");
        return fallback;
    }
    return IntegerValue(*v, Place(at, key), fallback, min, max);
}

// Accepts any spelling of a whole number. 1e3 arrives as a double, equals its truncation and
// becomes 1000; 2.5 is refused as not whole.
int64_t Reader::IntegerValue(const Value& v, const std::string& at, int64_t fallback, int64_t min,
                             int64_t max) {
    if (!v.IsNumber()) {
        Problem(at, "expected a whole number");
        return fallback;
    }
    int64_t n = 0;
    if (v.IsInteger()) {
        // Taken without a detour through double, which could not hold every integer beyond 2^53
        // exactly.
        n = v.AsInteger();
    } else {
        double d = v.AsDouble();
        // 2.0 or 1e3 is a whole number too; a fraction or a number past 64 bits is not.
        if (std::isfinite(d) && d != std::trunc(d)) {
            Problem(at, "expected a whole number");
            return fallback;
        }
        // 9.2e18 lies just under 2^63 (about 9.223e18), so the cast below stays within int64_t. An
        // infinite value skips the fraction test above and is reported here as out of range.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18) {
            Problem(at, "must lie in [" + std::to_string(min) + ", " + std::to_string(max) +
                            "], is " + Shown(d));
            return fallback;
        }
        n = static_cast<int64_t>(d);
    }
    if (n < min || n > max) {
        Problem(at, "must lie in [" + std::to_string(min) + ", " + std::to_string(max) + "], is " +
                        std::to_string(n));
        return fallback;
    }
    return n;
}

bool Reader::Bool(const Value& object, const std::string& at, std::string_view key, bool fallback) {
    const Value* v = Member(object, key);
    if (!v) return fallback;
    // Numbers are not converted: 0 or 1 is reported and yields the fallback.
    if (!v->IsBool()) {
        Problem(Place(at, key), "expected true or false");
        return fallback;
    }
    return v->AsBool();
}

std::string Reader::Text(const Value& object, const std::string& at, std::string_view key,
                         const std::string& fallback, bool required) {
    const Value* v = Member(object, key);
    if (!v) {
        if (required) Problem(Place(at, key), "missing");
        return fallback;
    }
    if (!v->IsString()) {
        Problem(Place(at, key), "expected a text");
        return fallback;
    }
    return v->AsString();
}

std::string Reader::OneOf(const Value& object, const std::string& at, std::string_view key,
                          const std::string& fallback, const std::vector<std::string>& allowed) {
    const Value* v = Member(object, key);
    if (!v) return fallback;
    // Text reports a value of the wrong type itself and returns the fallback; the IsString test
    // below prevents a second report for the same field.
    std::string text = Text(object, at, key, fallback);
    if (std::find(allowed.begin(), allowed.end(), text) != allowed.end()) return text;
    if (v->IsString()) {
        std::string list;
        for (const auto& a : allowed) list += (list.empty() ? "" : ", ") + a;
        Problem(Place(at, key), "unknown value \"" + text + "\" (one of " + list + ")");
    }
    return fallback;
}

// Checks just that the member is a list; the type of each element is for the callback to check.
// The pointer it receives looks like "/cars/0".
void Reader::Each(const Value& object, const std::string& at, std::string_view key,
                  const std::function<void(const Value&, const std::string&)>& read) {
    const Value* v = Member(object, key);
    if (!v) return;
    std::string place = Place(at, key);
    if (!v->IsArray()) {
        Problem(place, "expected a list");
        return;
    }
    for (size_t i = 0; i < v->size(); ++i) read((*v)[i], Pointer(place, i));
}

bool ReadFileText(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = "cannot be read (no such file)";
        return false;
    }
    // Tested before opening, since opening a FIFO for reading would block until a writer appears.
    // Character devices pass and are bounded by the cap below.
    if (S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
        error = "cannot be read (not a file)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    out.clear();
    // Read one byte past the cap, so a larger (or endless) file is told apart from one that
    // fills it exactly.
    char buffer[64 * 1024];
    while (in && out.size() <= maxBytes) {
        // With a cap of 100 the first read asks for 101 bytes: 100 received means the file fits,
        // 101 means it is too large. A short read puts the stream in a failed state, which ends
        // the loop.
        size_t want = std::min(sizeof buffer, maxBytes + 1 - out.size());
        in.read(buffer, std::streamsize(want));
        out.append(buffer, size_t(in.gcount()));
    }
    if (out.size() > maxBytes) {
        // The partial content is dropped, so the caller does not get a truncated text along with
        // the failure.
        out.clear();
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    return true;
}

}  // namespace engine::data
