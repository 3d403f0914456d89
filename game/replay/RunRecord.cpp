/*
 * Turns a run into text and back, and answers what the car did at a given step. Record adds
 * commands only where they change, and InputAt and PoseAt find their entry by binary search, so
 * both lists must be in rising step order. ToText writes the lists as bare rows of numbers whose
 * column order FromText repeats by index, so the two must change together. FromText gathers
 * problems in a reader and gives back a run only if there were none.
 */
#include "game/replay/RunRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/data/JsonReader.h"

namespace game {

namespace {

const char* OutcomeName(RunOutcome o) {
    switch (o) {
        case RunOutcome::Won:
            return "won";
        case RunOutcome::Lost:
            return "lost";
        default:
            return "unfinished";
    }
}

// A run file of an hour at 50 steps a second with a change every step stays well inside.
constexpr size_t kMaxRunBytes = 16 << 20;
constexpr int kMaxSteps = 50 * 60 * 60;

// Writes the comma along with the number, so a row's first value has to be there already. to_chars
// ignores the locale, so the decimal point stays the one JSON needs.
void AppendFloat(std::string& text, float v) {
    char buf[32];
    buf[0] = ',';
    auto r = std::to_chars(buf + 1, buf + sizeof buf, v);
    text.append(buf, r.ptr);
}

}  // namespace

// Xors in each byte and multiplies, letting the unsigned product wrap. Bytes are read as unsigned
// so that the result does not depend on whether char is signed. Run files store this hash, so
// changing a constant would make their levels count as changed.
std::string ContentHash(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    char buf[17];
    // Padded with zeros to 16 digits; the 17th char is the terminator.
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// With control at step 212 and the result at 1330, 1118 steps of 0.02 s make 22.36 s. A run that
// was never driven counts from step 0, and one without a result gives 0.
float RunRecord::resultSeconds() const {
    if (resultStep < 0) return 0;
    return float(resultStep - std::max(controlStep, 0)) * stepSeconds;
}

// With changes at steps 0, 10 and 25, step 17 finds the one at 25 and goes back to the one at 10.
engine::DriveInput RunRecord::InputAt(int step) const {
    // The last change at or before `step`.
    auto it = std::upper_bound(inputs.begin(), inputs.end(), step,
                               [](int s, const Change& c) { return s < c.step; });
    // Before the first change, or with none recorded, the commands are the defaults.
    if (it == inputs.begin()) return {};
    return std::prev(it)->input;
}

// Call it with rising steps, as the searches need. `steps` grows even when the commands stay the
// same, so it still tells how long the run was.
void RunRecord::Record(int step, const engine::DriveInput& input) {
    if (inputs.empty() || !(inputs.back().input == input)) inputs.push_back({step, input});
    steps = std::max(steps, step + 1);
}

std::optional<RunPose> RunRecord::PoseAt(float step) const {
    if (poses.empty()) return std::nullopt;
    auto it = std::upper_bound(poses.begin(), poses.end(), step,
                               [](float s, const RunPose& p) { return s < float(p.step); });
    // Outside the recorded span the nearest end pose is returned as it is, with its own step
    // rather than the one asked for.
    if (it == poses.begin()) return poses.front();
    if (it == poses.end()) return poses.back();
    // A Catmull-Rom curve through the poses either side, so the path keeps its bends.
    size_t i = size_t(it - poses.begin()) - 1;
    const RunPose& a = poses[i];
    const RunPose& b = poses[i + 1];
    // At either end of the list the missing neighbour is replaced by the end pose itself.
    const engine::Vec3& before = i > 0 ? poses[i - 1].position : a.position;
    const engine::Vec3& after = i + 2 < poses.size() ? poses[i + 2].position : b.position;
    // Between poses at 25 and 50, step 30 gives t = 0.2. The max keeps two poses of the same step
    // from dividing by zero.
    float t = (step - float(a.step)) / float(std::max(b.step - a.step, 1));
    float t2 = t * t, t3 = t2 * t;
    // Gives exactly a at t = 0 and b at t = 1, so the path passes through the recorded positions.
    engine::Vec3 at = 0.5f * ((2.0f * a.position) + (-before + b.position) * t +
                              (2.0f * before - 5.0f * a.position + 4.0f * b.position - after) * t2 +
                              (-before + 3.0f * a.position - 3.0f * b.position + after) * t3);
    return RunPose{int(step), at, glm::slerp(a.rotation, b.rotation, t)};
}

std::string RunRecord::ToText() const {
    nlohmann::ordered_json j;
    j["format"] = "velkaro-run";
    j["version"] = kVersion;
    j["build"] = build;
    j["level"] = {
        {"mode", mode}, {"number", levelNumber}, {"file", levelFile}, {"hash", levelHash}};
    j["car"] = {{"index", carIndex}, {"id", carId}, {"customize", customize}};
    j["driver"] = driver;
    // Widened to double, 0.02f is 0.01999999955; rounding to six decimals writes 0.02.
    j["stepSeconds"] = std::round(double(stepSeconds) * 1e6) / 1e6;
    j["steps"] = steps;
    j["controlStep"] = controlStep;
    // The seconds are there for people to read: FromText takes only the outcome and the step, and
    // the time is worked out again from the steps.
    j["result"] = {{"outcome", OutcomeName(outcome)},
                   {"step", resultStep},
                   {"seconds", std::round(double(resultSeconds()) * 1e3) / 1e3}};
    j["splits"] = splits;
    // The lists are written by hand: each command as the shortest text that reads back as the
    // same float, so a run of key presses stays a few kilobytes a minute.
    std::string text = j.dump();
    // Takes off the object's closing brace so that the two lists can follow as further members;
    // the last append puts it back.
    text.pop_back();
    text += ",\"inputs\":[";
    for (size_t i = 0; i < inputs.size(); ++i) {
        const engine::DriveInput& d = inputs[i].input;
        text += i ? ",[" : "[";
        text += std::to_string(inputs[i].step);
        for (float v : {d.throttle, d.brake, d.steer, d.handbrake}) AppendFloat(text, v);
        text += d.reset ? ",1]" : ",0]";
    }
    // Poses are for following and checking the run, not for driving it: millimetres and five
    // decimals of a rotation are plenty.
    text += "],\"poses\":[";
    for (size_t i = 0; i < poses.size(); ++i) {
        const RunPose& p = poses[i];
        text += i ? ",[" : "[";
        text += std::to_string(p.step);
        for (float v : {p.position.x, p.position.y, p.position.z})
            AppendFloat(text, std::round(v * 1e3f) / 1e3f);
        for (float v : {p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w})
            AppendFloat(text, std::round(v * 1e5f) / 1e5f);
        text += "]";
    }
    text += "]}";
    return text;
}

std::optional<RunRecord> RunRecord::FromText(const std::string& text, const std::string& file,
                                             std::string& error) {
    engine::data::Reader r(file);
    engine::data::Limits limits;
    limits.maxBytes = kMaxRunBytes;
    // A change at every step costs seven values, the row and its six numbers, and a pose every 25
    // steps adds nine, so 7.36 a step stays under 8.
    limits.maxValues = 8 * size_t(kMaxSteps) + 1000;
    auto doc = r.Parse(text, limits);
    auto fail = [&]() -> std::optional<RunRecord> {
        error = r.issues().empty() ? file + ": /: not a run" : r.issues().front().Text();
        return std::nullopt;
    };
    if (!doc || !r.Object(*doc, "")) return fail();
    const engine::data::Value& v = *doc;
    if (r.Text(v, "", "format", "", true) != "velkaro-run") {
        // Adds an error only if none is noted yet, because fail reports the first one.
        if (r.ok()) r.Error("/format", "not a run file");
        return fail();
    }
    RunRecord run;
    int version = int(r.Integer(v, "", "version", 0, 1, 1000, true));
    // Only the current format is read; older ones are refused, not converted.
    if (r.ok() && version != kVersion) {
        r.Error("/version",
                "run format " + std::to_string(version) + " is not " + std::to_string(kVersion));
        return fail();
    }
    run.build = r.Text(v, "", "build", "", true);
    if (const auto* level = r.Member(v, "level"); level && r.Object(*level, "/level")) {
        run.mode = r.OneOf(*level, "/level", "mode", "track", {"track", "ramp"});
        run.levelNumber = int(r.Integer(*level, "/level", "number", 1, 1, 10000, true));
        run.levelFile = r.Text(*level, "/level", "file", "", true);
        run.levelHash = r.Text(*level, "/level", "hash", "", true);
    } else if (r.ok()) {
        r.Error("/level", "missing");
    }
    if (const auto* car = r.Member(v, "car"); car && r.Object(*car, "/car")) {
        run.carIndex = int(r.Integer(*car, "/car", "index", 0, 0, 1000, true));
        run.carId = r.Text(*car, "/car", "id", "", true);
        run.customize = r.Text(*car, "/car", "customize", "");
    } else if (r.ok()) {
        r.Error("/car", "missing");
    }
    run.driver = r.OneOf(v, "", "driver", "player", {"player", "autopilot", "script"});
    run.stepSeconds = float(r.Number(v, "", "stepSeconds", 0.02, 0.001, 0.1, true));
    run.steps = int(r.Integer(v, "", "steps", 0, 0, kMaxSteps, true));
    run.controlStep = int(r.Integer(v, "", "controlStep", -1, -1, kMaxSteps));
    if (const auto* res = r.Member(v, "result"); res && r.Object(*res, "/result")) {
        std::string o =
            r.OneOf(*res, "/result", "outcome", "unfinished", {"won", "lost", "unfinished"});
        run.outcome = o == "won"    ? RunOutcome::Won
                      : o == "lost" ? RunOutcome::Lost
                                    : RunOutcome::Unfinished;
        run.resultStep = int(r.Integer(*res, "/result", "step", -1, -1, kMaxSteps));
    }
    r.Each(v, "", "splits", [&](const engine::data::Value& s, const std::string& at) {
        run.splits.push_back(int(r.IntegerValue(s, at, 0, 0, kMaxSteps)));
    });
    auto numbers = [&](const engine::data::Value& row, const std::string& at, size_t count,
                       float* out) {
        // The exact count also keeps the loop below inside the caller's array, six floats for a
        // command and eight for a pose.
        if (!row.IsArray() || row.size() != count) {
            r.Error(at, "expected a list of " + std::to_string(count) + " numbers");
            return false;
        }
        for (size_t i = 0; i < count; ++i)
            out[i] = float(r.NumberValue(row[i], engine::data::Pointer(at, i), 0, -1e7, 1e7));
        return true;
    };
    int lastStep = -1;
    r.Each(v, "", "inputs", [&](const engine::data::Value& row, const std::string& at) {
        float f[6];
        if (!numbers(row, at, 6, f)) return;
        // The step passes through a float, which holds whole numbers exactly up to 16,777,216,
        // above the 1e7 limit.
        int step = int(f[0]);
        // Starting from -1, this refuses negative, repeated and falling steps, which would break
        // the search in InputAt.
        if (step <= lastStep || step >= kMaxSteps) return r.Error(at, "steps must rise");
        lastStep = step;
        engine::DriveInput d;
        d.throttle = f[1], d.brake = f[2], d.steer = f[3], d.handbrake = f[4];
        d.reset = f[5] != 0;
        run.inputs.push_back({step, d});
    });
    // Poses have their own series of steps, so the check starts afresh.
    lastStep = -1;
    r.Each(v, "", "poses", [&](const engine::data::Value& row, const std::string& at) {
        float f[8];
        if (!numbers(row, at, 8, f)) return;
        int step = int(f[0]);
        if (step <= lastStep) return r.Error(at, "steps must rise");
        lastStep = step;
        // The file keeps the rotation as x, y, z, w, but the constructor takes w first.
        run.poses.push_back({step, {f[1], f[2], f[3]}, engine::Quat(f[7], f[4], f[5], f[6])});
    });
    // The reads above carry on after a problem, so a partly filled run is thrown away here.
    if (!r.ok()) return fail();
    return run;
}

}  // namespace game
