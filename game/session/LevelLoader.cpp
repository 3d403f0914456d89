#include "game/session/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "game/session/LevelJsonReader.h"

namespace game {
namespace {

using engine::Vec3;
using nlohmann::json;
using Reader = LevelJsonReader;
namespace fs = std::filesystem;

template <class E>
bool Named(const std::map<std::string, E>& names, const std::string& text, E& out) {
    auto it = names.find(text);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

template <class E>
std::string NameList(const std::map<std::string, E>& names) {
    std::string s;
    for (const auto& [k, v] : names) s += (s.empty() ? "" : ", ") + k;
    return s;
}

const std::map<std::string, LevelPieceKind>& PieceKinds() {
    static const std::map<std::string, LevelPieceKind> m = {
        {"asphaltWall", LevelPieceKind::AsphaltWall},
        {"asphaltSurface", LevelPieceKind::AsphaltSurface},
        {"dot", LevelPieceKind::Dot},
        {"gutter", LevelPieceKind::Gutter},
        {"metalRainbow", LevelPieceKind::MetalRainbow},
        {"tube", LevelPieceKind::Tube}};
    return m;
}

const std::map<std::string, LevelPropKind>& PropKinds() {
    static const std::map<std::string, LevelPropKind> m = {
        {"block", LevelPropKind::Block},
        {"ramp", LevelPropKind::Ramp},
        {"platform", LevelPropKind::Platform},
        {"breakable", LevelPropKind::Breakable},
        {"crates", LevelPropKind::Crates},
        {"meteorite", LevelPropKind::Meteorite},
        {"turbine", LevelPropKind::Turbine},
        {"mine", LevelPropKind::Mine},
        {"oscillating", LevelPropKind::Oscillating},
        {"shaking", LevelPropKind::Shaking}};
    return m;
}

const std::map<std::string, engine::Ease>& Eases() {
    using engine::Ease;
    static const std::map<std::string, Ease> m = {
        {"Linear", Ease::Linear},          {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},        {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},          {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},    {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},      {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},        {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},  {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},      {"InOutQuint", Ease::InOutQuint},
        {"InExpo", Ease::InExpo},          {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},    {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},        {"InOutCirc", Ease::InOutCirc},
        {"InBack", Ease::InBack},          {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},    {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},  {"InOutElastic", Ease::InOutElastic},
        {"InBounce", Ease::InBounce},      {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce}};
    return m;
}

engine::Ease EaseOf(Reader& r, const json& o, const std::string& at, const char* key) {
    std::string name = r.Text(o, at, key, "InOutCubic");
    engine::Ease e = engine::Ease::InOutCubic;
    if (!Named(Eases(), name, e)) r.Error(at + "/" + key, "unknown easing \"" + name + "\"");
    return e;
}

LevelSplinePoint ReadPoint(Reader& r, const json& v, const std::string& at) {
    LevelSplinePoint p;
    if (v.is_array()) {
        p.position = r.VectorValue(v, at, Vec3(0));
        return p;
    }
    if (!r.Object(v, at)) return p;
    r.Keys(v, at, {"position", "normal", "size"});
    p.position = r.Vector(v, at, "position", Vec3(0), true);
    p.normal = r.Vector(v, at, "normal", p.normal);
    if (glm::length(p.normal) < 1e-4f) {
        r.Error(at + "/normal", "must not be zero");
        p.normal = Vec3(0, 1, 0);
    }
    p.normal = glm::normalize(p.normal);
    p.size = r.Number(v, at, "size", 1, 0.05f, 20);
    return p;
}

LevelPiece ReadPiece(Reader& r, const json& v, const std::string& at) {
    LevelPiece p;
    if (!r.Object(v, at)) return p;
    r.Keys(v, at, {"kind", "from", "to", "count", "rings", "baseHeight", "colorA", "colorB"});
    std::string kind = r.Text(v, at, "kind", "", true);
    if (!kind.empty() && !Named(PieceKinds(), kind, p.kind))
        r.Error(at + "/kind",
                "unknown piece \"" + kind + "\" (known: " + NameList(PieceKinds()) + ")");
    p.from = r.Number(v, at, "from", 0, 0, 1);
    p.to = r.Number(v, at, "to", 1, 0, 1);
    if (p.to <= p.from) r.Error(at + "/to", "must be greater than \"from\"");
    p.count = r.Integer(v, at, "count", p.count, 1, 200);
    p.rings = r.Integer(v, at, "rings", p.rings, 0, 100);
    if (r.Member(v, "baseHeight")) p.baseHeight = r.Number(v, at, "baseHeight", 0);
    p.colorA = r.OptionalColour(v, at, "colorA");
    p.colorB = r.OptionalColour(v, at, "colorB");
    if (p.kind != LevelPieceKind::Tube && r.Member(v, "rings"))
        r.Warn(at + "/rings", "only tubes have rings");
    return p;
}

LevelProp ReadProp(Reader& r, const json& v, const std::string& at) {
    LevelProp p;
    if (!r.Object(v, at)) return p;
    r.Keys(v, at, {"kind",  "name",      "position", "rotation", "lookAt",  "size",
                   "color", "threshold", "wallMass", "rows",     "columns", "count",
                   "mass",  "speed",     "radius",   "power",    "k",       "springMass",
                   "drag",  "amplitude", "duration", "sleeping"});
    std::string kind = r.Text(v, at, "kind", "", true);
    if (!kind.empty() && !Named(PropKinds(), kind, p.kind))
        r.Error(at + "/kind",
                "unknown prop \"" + kind + "\" (known: " + NameList(PropKinds()) + ")");
    p.name = r.Text(v, at, "name", kind);
    p.pose = r.Pose(v, at);
    p.size = r.Vector(v, at, "size", p.size);
    for (int i = 0; i < 3; ++i)
        if (p.size[i] <= 0) r.Error(at + "/size", "every side must be positive");
    if (const json* c = r.Member(v, "color")) p.color = r.Colour(*c, at + "/color", p.color);
    p.threshold = r.Number(v, at, "threshold", p.threshold, 0, 1000);
    p.wallMass = r.Number(v, at, "wallMass", p.wallMass, 0, 1e6f);
    p.rows = r.Integer(v, at, "rows", p.rows, 1, 20);
    p.columns = r.Integer(v, at, "columns", p.columns, 1, 40);
    p.count = r.Integer(v, at, "count", p.count, 1, 200);
    p.mass = r.Number(v, at, "mass", p.mass, 0.1f, 1e6f);
    p.speed = r.Number(v, at, "speed", p.speed, -3600, 3600);
    p.radius = r.Number(v, at, "radius", p.radius, 0.1f, 100);
    p.power = r.Number(v, at, "power", p.power, 0, 1e9f);
    p.k = r.Number(v, at, "k", p.k, 0.01f, 1e5f);
    p.springMass = r.Number(v, at, "springMass", p.springMass, 0.01f, 1e5f);
    p.drag = r.Number(v, at, "drag", p.drag, 0, 100);
    p.amplitude = r.Number(v, at, "amplitude", p.amplitude, -100, 100);
    p.duration = r.Number(v, at, "duration", p.duration, 0.01f, 600);
    p.sleeping = r.Bool(v, at, "sleeping", p.sleeping);
    return p;
}

LevelVolume ReadVolume(Reader& r, const json& v, const std::string& at, const std::string& name) {
    LevelVolume out;
    if (!r.Object(v, at)) return out;
    r.Keys(v, at, {"name", "position", "rotation", "lookAt", "size"});
    out.name = r.Text(v, at, "name", name);
    out.pose = r.Pose(v, at);
    out.size = r.Vector(v, at, "size", out.size, true);
    for (int i = 0; i < 3; ++i)
        if (out.size[i] <= 0) r.Error(at + "/size", "every side must be positive");
    return out;
}

LevelWaypoint ReadWaypoint(Reader& r, const json& v, const std::string& at) {
    LevelWaypoint w;
    if (!r.Object(v, at)) return w;
    r.Keys(v, at, {"from", "to", "ease", "easeRotation", "duration", "rotateDuration", "endDelay"});
    for (auto [key, pose] : {std::pair{"from", &w.from}, std::pair{"to", &w.to}}) {
        const json* p = r.Member(v, key);
        if (!p)
            r.Error(at + "/" + key, "missing");
        else if (r.Object(*p, at + "/" + key)) {
            r.Keys(*p, at + "/" + key, {"position", "rotation", "lookAt"});
            *pose = r.Pose(*p, at + "/" + key);
        }
    }
    w.easePosition = EaseOf(r, v, at, "ease");
    w.easeRotation =
        r.Member(v, "easeRotation") ? EaseOf(r, v, at, "easeRotation") : w.easePosition;
    w.translateDuration = r.Number(v, at, "duration", w.translateDuration, 0, 60);
    w.rotateDuration = r.Number(v, at, "rotateDuration", w.translateDuration, 0, 60);
    w.endDelay = r.Number(v, at, "endDelay", w.endDelay, 0, 60);
    return w;
}

void ReadWorld(Reader& r, const json& v, const std::string& at, LevelDefinition& level) {
    if (!r.Object(v, at)) return;
    r.Keys(v, at, {"skyboxRotation", "sun", "ocean"});
    level.skyboxRotation = r.Number(v, at, "skyboxRotation", 0, 0, 360);
    if (const json* sun = r.Member(v, "sun"); sun && r.Object(*sun, at + "/sun")) {
        r.Keys(*sun, at + "/sun", {"rotation", "color", "intensity"});
        level.sunRotation = r.Vector(*sun, at + "/sun", "rotation", level.sunRotation);
        if (const json* c = r.Member(*sun, "color"))
            level.sunColor = r.Colour(*c, at + "/sun/color", level.sunColor);
        level.sunIntensity = r.Number(*sun, at + "/sun", "intensity", level.sunIntensity, 0, 8);
    }
    if (const json* sea = r.Member(v, "ocean"); sea && r.Object(*sea, at + "/ocean")) {
        r.Keys(*sea, at + "/ocean", {"height", "color"});
        level.oceanHeight = r.Number(*sea, at + "/ocean", "height", level.oceanHeight);
        if (const json* c = r.Member(*sea, "color"))
            level.oceanColor = r.Colour(*c, at + "/ocean/color", level.oceanColor);
    }
}

void ReadAutopilot(Reader& r, const json& v, const std::string& at, LevelDefinition& level) {
    LevelAutopilot& a = level.autopilot;
    if (!r.Object(v, at)) return;
    r.Keys(v, at, {"route", "offset", "lookAhead", "timeBudget", "hints"});
    a.route = r.Text(v, at, "route", "", true);
    a.lateralOffset = r.Number(v, at, "offset", 0, -20, 20);
    a.lookAhead = r.Number(v, at, "lookAhead", a.lookAhead, 1, 100);
    a.timeBudget = r.Number(v, at, "timeBudget", a.timeBudget, 1, 600);
    r.Each(v, at, "hints", [&](const json& h, const std::string& hp) {
        LevelSpeedHint hint;
        if (!r.Object(h, hp)) return;
        r.Keys(h, hp, {"at", "speed", "launch"});
        hint.at = r.Number(h, hp, "at", 0, 0, 1e6f);
        hint.speed = r.Number(h, hp, "speed", hint.speed, 0, 200);
        hint.launch = r.Bool(h, hp, "launch", false);
        if (!a.hints.empty() && hint.at < a.hints.back().at)
            r.Error(hp + "/at", "hints must be in order of distance");
        a.hints.push_back(hint);
    });
    if (a.hints.empty()) r.Warn(at + "/hints", "no speed hints: the driver keeps a slow pace");
}

// "track_07.json" -> (Track, 6); false for other names.
bool ModeAndIndexFromName(const std::string& file, GameMode& mode, int& index) {
    static const std::regex pattern(R"((track|ramp)_(\d+)\.json$)");
    std::smatch m;
    std::string name = fs::path(file).filename().string();
    if (!std::regex_match(name, m, pattern)) return false;
    mode = m[1] == "ramp" ? GameMode::FallBreak : GameMode::Track;
    index = std::stoi(m[2]) - 1;
    return true;
}

void ReadLevel(Reader& r, const json& doc, LevelDefinition& level) {
    if (!r.Object(doc, "")) return;
    r.Keys(doc, "",
           {"format", "id", "mode", "index", "title", "idea", "spawn", "world", "splines", "props",
            "landing", "finishes", "outZones", "intro", "autopilot"});
    int format = r.Integer(doc, "", "format", 1, 1, 1000);
    if (format != 1)
        r.Error("/format", "unsupported format " + std::to_string(format) + " (this game reads 1)");
    level.id = r.Text(doc, "", "id", fs::path(level.file).stem().string());
    std::string mode = r.Text(doc, "", "mode", "", true);
    if (mode == "track")
        level.mode = GameMode::Track;
    else if (mode == "ramp")
        level.mode = GameMode::FallBreak;
    else if (!mode.empty())
        r.Error("/mode", "expected \"track\" or \"ramp\", is \"" + mode + "\"");

    GameMode nameMode;
    int nameIndex = 0;
    bool named = ModeAndIndexFromName(level.file, nameMode, nameIndex);
    level.index = r.Integer(doc, "", "index", named ? nameIndex : 0, 0, 99);
    if (named && !mode.empty() && nameMode != level.mode)
        r.Error("/mode", "the file name says " +
                             std::string(nameMode == GameMode::Track ? "track" : "ramp"));
    if (named && level.index != nameIndex)
        r.Error("/index", "the file name says " + std::to_string(nameIndex));
    if (named && level.id != fs::path(level.file).stem().string())
        r.Warn("/id", "differs from the file name");
    level.title = r.Text(doc, "", "title", level.id);
    level.idea = r.Text(doc, "", "idea", "");
    level.spawn = r.Vector(doc, "", "spawn", Vec3(0), true);
    if (const json* w = r.Member(doc, "world")) ReadWorld(r, *w, "/world", level);

    if (!r.Member(doc, "splines")) r.Error("/splines", "missing: a level needs a course");
    r.Each(doc, "", "splines", [&](const json& v, const std::string& at) {
        LevelSpline s;
        if (!r.Object(v, at)) return;
        r.Keys(v, at, {"name", "closed", "points", "pieces"});
        s.name = r.Text(v, at, "name", "", true);
        if (level.FindSpline(s.name))
            r.Error(at + "/name", "another spline has the name \"" + s.name + "\"");
        s.closed = r.Bool(v, at, "closed", false);
        r.Each(v, at, "points", [&](const json& p, const std::string& pp) {
            s.points.push_back(ReadPoint(r, p, pp));
        });
        if (s.points.size() < 2) r.Error(at + "/points", "a spline needs at least 2 points");
        for (size_t i = 1; i < s.points.size(); ++i)
            if (glm::length(s.points[i].position - s.points[i - 1].position) < 0.01f)
                r.Error(at + "/points/" + std::to_string(i), "same position as the point before");
        r.Each(v, at, "pieces", [&](const json& p, const std::string& pp) {
            s.pieces.push_back(ReadPiece(r, p, pp));
        });
        level.splines.push_back(std::move(s));
    });
    if (r.Member(doc, "splines") && level.splines.empty())
        r.Error("/splines", "a level needs a course");

    r.Each(doc, "", "props", [&](const json& v, const std::string& at) {
        level.props.push_back(ReadProp(r, v, at));
    });

    if (const json* land = r.Member(doc, "landing")) {
        if (r.Object(*land, "/landing")) {
            r.Keys(*land, "/landing",
                   {"position", "rotation", "lookAt", "scale", "winSize", "effects"});
            LevelLanding l;
            l.pose = r.Pose(*land, "/landing");
            l.scale = r.Number(*land, "/landing", "scale", 1, 0.2f, 10);
            l.winSize = r.Vector(*land, "/landing", "winSize", Vec3(12, 3, 12) * l.scale);
            r.Each(*land, "/landing", "effects", [&](const json& c, const std::string& at) {
                l.effectColors.push_back(r.Colour(c, at, engine::Color::White()));
            });
            level.landing = l;
        }
    } else {
        r.Error("/landing", "missing: a level is won on its landing platform");
    }
    int n = 0;
    r.Each(doc, "", "finishes", [&](const json& v, const std::string& at) {
        level.finishes.push_back(ReadVolume(r, v, at, "Finish" + std::to_string(n++)));
    });
    n = 0;
    r.Each(doc, "", "outZones", [&](const json& v, const std::string& at) {
        level.outZones.push_back(ReadVolume(r, v, at, "OutZone" + std::to_string(n++)));
    });
    r.Each(doc, "", "intro", [&](const json& v, const std::string& at) {
        level.intro.push_back(ReadWaypoint(r, v, at));
    });
    if (level.intro.empty())
        r.Warn("/intro", "no waypoints: the intro only swoops in behind the car");

    if (const json* a = r.Member(doc, "autopilot")) {
        ReadAutopilot(r, *a, "/autopilot", level);
        if (!level.autopilot.route.empty() && !level.FindSpline(level.autopilot.route))
            r.Error("/autopilot/route", "no spline is named \"" + level.autopilot.route + "\"");
    } else {
        r.Error("/autopilot", "missing: every level carries its driving line");
    }
    // A spline with nothing along it only makes sense as the driver's line.
    for (size_t i = 0; i < level.splines.size(); ++i)
        if (level.splines[i].pieces.empty() && level.splines[i].name != level.autopilot.route)
            r.Warn("/splines/" + std::to_string(i) + "/pieces",
                   "nothing is built along this spline");
}

// 1-based line and column of a byte offset.
std::string LineColumn(const std::string& text, size_t byte) {
    byte = std::min(byte, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

const LevelSpline* LevelDefinition::FindSpline(const std::string& name) const {
    for (const LevelSpline& s : splines)
        if (s.name == name) return &s;
    return nullptr;
}

std::string LevelIssue::Text() const {
    return file + ": " + where + ": " + (error ? "" : "warning: ") + reason;
}

int LevelLoadResult::errorCount() const {
    return int(std::count_if(issues.begin(), issues.end(), [](auto& i) { return i.error; }));
}
int LevelLoadResult::warningCount() const {
    return int(issues.size()) - errorCount();
}

std::string LevelLoadResult::Report() const {
    std::string s;
    for (const LevelIssue& i : issues) s += i.Text() + "\n";
    return s;
}

LevelLoadResult LevelLoader::Parse(const std::string& text, const std::string& file) {
    LevelLoadResult result;
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        // Keep the reason, drop the library's prefix up to "syntax error ".
        size_t cut = what.find("syntax error");
        std::string reason = cut == std::string::npos ? what : what.substr(cut);
        result.issues.push_back({true, file, LineColumn(text, e.byte ? e.byte - 1 : 0), reason});
        return result;
    }
    LevelDefinition level;
    level.file = file;
    Reader reader(file, result.issues);
    ReadLevel(reader, doc, level);
    if (result.errorCount() == 0) result.level = std::move(level);
    return result;
}

LevelLoadResult LevelLoader::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LevelLoadResult result;
        result.issues.push_back({true, path, "/", "cannot be read"});
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

std::vector<LevelLoadResult> LevelLoader::LoadMode(const std::string& folder, GameMode mode) {
    std::vector<std::pair<int, std::string>> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        GameMode m;
        int index;
        if (entry.is_regular_file() && ModeAndIndexFromName(entry.path().string(), m, index) &&
            m == mode)
            files.emplace_back(index, entry.path().string());
    }
    if (ec) engine::Log::Error("Level folder " + folder + " cannot be read: " + ec.message());
    std::sort(files.begin(), files.end());
    std::vector<LevelLoadResult> out;
    for (const auto& [index, path] : files) {
        LevelLoadResult r = LoadFile(path);
        for (const LevelIssue& issue : r.issues)
            (issue.error ? engine::Log::Error : engine::Log::Warning)("Level " + issue.Text());
        out.push_back(std::move(r));
    }
    return out;
}

std::string LevelLoader::DefaultFolder() {
    return engine::Application::ContentFile("levels");
}

}  // namespace game
