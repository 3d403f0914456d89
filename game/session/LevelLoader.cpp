/*
 * Turns the text of a level file into a LevelDefinition, or into a list of issues when it cannot.
 * Parse sets the file name, runs ReadLevel over the document and, if no error was recorded,
 * CheckBudgets; the level is handed out only if the reader is still without errors. The Read
 * helpers share that one reader and carry on past bad values, so one pass can report many
 * problems, and what they return may hold fallbacks until ok() has been checked. LoadFile adds the
 * reading from disk, and LoadMode lines up the results of a folder by the number in each file
 * name.
 */
#include "game/session/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "game/session/LevelJsonReader.h"

namespace game {
namespace {

using engine::Vec3;
using engine::data::Value;
using Reader = LevelJsonReader;
namespace fs = std::filesystem;

// Leaves `out` untouched when the name is unknown, so callers put their default in it first and
// report the error themselves. The match is exact, including case.
template <class E>
bool Named(const std::map<std::string, E>& names, const std::string& text, E& out) {
    auto it = names.find(text);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

// Lists the keys for error messages in the map's sorted order, not in the order they are written
// below: pieces begin "asphaltSurface, asphaltWall, dot".
template <class E>
std::string NameList(const std::map<std::string, E>& names) {
    std::string s;
    for (const auto& [k, v] : names) s += (s.empty() ? "" : ", ") + k;
    return s;
}

// The names a file may use for a piece. The map is built on the first call and lives until the
// program ends, so the returned reference stays valid. A new kind also needs its own case in
// TrianglesPerSegment, or it is counted at the general figure there.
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

// The names a file may use for a prop. A new kind that builds more than one body must also be
// counted in MeasureLevel, which otherwise takes a prop as a single body.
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

// The easing names a file may use. "InOutCubic" has to stay among them: EaseOf looks its default
// up here too, so without that entry a waypoint with no "ease" would be reported as having an
// unknown one.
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

// An absent key takes the same path as a written name, through the default text. After an unknown
// name the result is still InOutCubic, but the recorded error keeps the level from being handed
// out.
engine::Ease EaseOf(Reader& r, const Value& o, const std::string& at, const char* key) {
    std::string name = r.Text(o, at, key, "InOutCubic");
    engine::Ease e = engine::Ease::InOutCubic;
    if (!Named(Eases(), name, e)) r.Error(at + "/" + key, "unknown easing \"" + name + "\"");
    return e;
}

LevelSplinePoint ReadPoint(Reader& r, const Value& v, const std::string& at) {
    LevelSplinePoint p;
    // The short form: a bare [x, y, z] is a position alone, and the normal and size keep the
    // defaults of LevelSplinePoint. The object form below is needed to set either of them.
    if (v.IsArray()) {
        p.position = r.VectorValue(v, at, Vec3(0));
        return p;
    }
    if (!r.Object(v, at)) return p;
    r.Keys(v, at, {"position", "normal", "size"});
    p.position = r.Vector(v, at, "position", Vec3(0), true);
    p.normal = r.Vector(v, at, "normal", p.normal);
    // The length is tested before normalising, since dividing by a length of zero would give a
    // normal without usable numbers. After the error an upward normal stands in, so the next step
    // stays well defined. A longer vector is fine: [0, 2, 0] becomes [0, 1, 0].
    if (glm::length(p.normal) < 1e-4f) {
        r.Error(at + "/normal", "must not be zero");
        p.normal = Vec3(0, 1, 0);
    }
    p.normal = glm::normalize(p.normal);
    p.size = r.Number(v, at, "size", 1, 0.05f, 20);
    return p;
}

LevelPiece ReadPiece(Reader& r, const Value& v, const std::string& at) {
    LevelPiece p;
    if (!r.Object(v, at)) return p;
    r.Keys(v, at, {"kind", "from", "to", "count", "rings", "baseHeight", "colorA", "colorB"});
    std::string kind = r.Text(v, at, "kind", "", true);
    // An empty kind is skipped here because "kind" is read as required, so its absence is reported
    // by that read. Otherwise one missing key would also be called an unknown piece.
    if (!kind.empty() && !Named(PieceKinds(), kind, p.kind))
        r.Error(at + "/kind",
                "unknown piece \"" + kind + "\" (known: " + NameList(PieceKinds()) + ")");
    // The range is a fraction from 0 to 1, the whole of it by default. It must have some extent:
    // from 0.5 to 0.5 is refused just as 0.6 to 0.5 is. Giving only "from" as 1 also fails,
    // because "to" is then 1 as well.
    p.from = r.Number(v, at, "from", 0, 0, 1);
    p.to = r.Number(v, at, "to", 1, 0, 1);
    if (p.to <= p.from) r.Error(at + "/to", "must be greater than \"from\"");
    p.count = r.Integer(v, at, "count", p.count, 1, 200);
    p.rings = r.Integer(v, at, "rings", p.rings, 0, 100);
    // Assigned only when the key is present, so a piece without it keeps the default of the
    // struct, which is not the same as a written 0.
    if (r.Member(v, "baseHeight")) p.baseHeight = r.Number(v, at, "baseHeight", 0);
    p.colorA = r.OptionalColour(v, at, "colorA");
    p.colorB = r.OptionalColour(v, at, "colorB");
    if (p.kind != LevelPieceKind::Tube && r.Member(v, "rings"))
        r.Warn(at + "/rings", "only tubes have rings");
    return p;
}

// Every setting is read and range-checked whatever the kind, with the struct's own values as
// defaults. A setting that a kind has no use for is therefore accepted without a warning, but it
// must still be in range.
LevelProp ReadProp(Reader& r, const Value& v, const std::string& at) {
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
    // A prop without a name is called after its kind, so several props may share one name; nothing
    // here requires names to differ.
    p.name = r.Text(v, at, "name", kind);
    p.pose = r.Pose(v, at);
    p.size = r.Vector(v, at, "size", p.size);
    // Vector limits the components only to its wide general range, so the sign is checked here.
    // Each bad side adds its own error: [0, 1, -2] gives two at the same path.
    for (int i = 0; i < 3; ++i)
        if (p.size[i] <= 0) r.Error(at + "/size", "every side must be positive");
    if (const Value* c = r.Member(v, "color")) p.color = r.Colour(*c, at + "/color", p.color);
    p.threshold = r.Number(v, at, "threshold", p.threshold, 0, 1000);
    p.wallMass = r.Number(v, at, "wallMass", p.wallMass, 0, 1e6f);
    // These limits hold for one prop and the budgets for the whole level. One breakable may have
    // 20 rows of 40, or 800 bricks, but two of that size make 1600 and exceed the 1000 bricks a
    // level may have.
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

// Reads a finish or an out zone, which have the same shape. `name` is used when the file gives
// none. Unlike a prop's size, the size here is required, so a volume cannot take a default extent
// unnoticed.
LevelVolume ReadVolume(Reader& r, const Value& v, const std::string& at, const std::string& name) {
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

LevelWaypoint ReadWaypoint(Reader& r, const Value& v, const std::string& at) {
    LevelWaypoint w;
    if (!r.Object(v, at)) return w;
    r.Keys(v, at, {"from", "to", "ease", "easeRotation", "duration", "rotateDuration", "endDelay"});
    // Both ends are read by the same steps, through a pointer to the field each key fills. The two
    // are checked independently, so a waypoint lacking both "from" and "to" gets two errors.
    for (auto [key, pose] : {std::pair{"from", &w.from}, std::pair{"to", &w.to}}) {
        const Value* p = r.Member(v, key);
        if (!p)
            r.Error(at + "/" + key, "missing");
        else if (r.Object(*p, at + "/" + key)) {
            r.Keys(*p, at + "/" + key, {"position", "rotation", "lookAt"});
            *pose = r.Pose(*p, at + "/" + key);
        }
    }
    w.easePosition = EaseOf(r, v, at, "ease");
    // The rotation follows the position unless the file says otherwise. The position's easing must
    // be read first, as it is the default here; the same holds for the durations below, where
    // "duration": 3 alone makes both 3.
    w.easeRotation =
        r.Member(v, "easeRotation") ? EaseOf(r, v, at, "easeRotation") : w.easePosition;
    w.translateDuration = r.Number(v, at, "duration", w.translateDuration, 0, 60);
    w.rotateDuration = r.Number(v, at, "rotateDuration", w.translateDuration, 0, 60);
    w.endDelay = r.Number(v, at, "endDelay", w.endDelay, 0, 60);
    return w;
}

// Writes straight into the level instead of returning a value. A key that is absent leaves the
// level's own default in place, and the sun and the ocean can each be left out on their own.
void ReadWorld(Reader& r, const Value& v, const std::string& at, LevelDefinition& level) {
    if (!r.Object(v, at)) return;
    r.Keys(v, at, {"skyboxRotation", "sun", "ocean"});
    level.skyboxRotation = r.Number(v, at, "skyboxRotation", 0, 0, 360);
    if (const Value* sun = r.Member(v, "sun"); sun && r.Object(*sun, at + "/sun")) {
        r.Keys(*sun, at + "/sun", {"rotation", "color", "intensity"});
        level.sunRotation = r.Vector(*sun, at + "/sun", "rotation", level.sunRotation);
        if (const Value* c = r.Member(*sun, "color"))
            level.sunColor = r.Colour(*c, at + "/sun/color", level.sunColor);
        level.sunIntensity = r.Number(*sun, at + "/sun", "intensity", level.sunIntensity, 0, 8);
    }
    if (const Value* sea = r.Member(v, "ocean"); sea && r.Object(*sea, at + "/ocean")) {
        r.Keys(*sea, at + "/ocean", {"height", "color"});
        level.oceanHeight = r.Number(*sea, at + "/ocean", "height", level.oceanHeight);
        if (const Value* c = r.Member(*sea, "color"))
            level.oceanColor = r.Colour(*c, at + "/ocean/color", level.oceanColor);
    }
}

void ReadAutopilot(Reader& r, const Value& v, const std::string& at, LevelDefinition& level) {
    // A reference into the level, so the hints gathered below are stored as they are read. That is
    // also what lets each hint be compared with the one accepted before it.
    LevelAutopilot& a = level.autopilot;
    if (!r.Object(v, at)) return;
    r.Keys(v, at, {"route", "offset", "lookAhead", "timeBudget", "hints"});
    a.route = r.Text(v, at, "route", "", true);
    a.lateralOffset = r.Number(v, at, "offset", 0, -20, 20);
    a.lookAhead = r.Number(v, at, "lookAhead", a.lookAhead, 1, 100);
    a.timeBudget = r.Number(v, at, "timeBudget", a.timeBudget, 1, 600);
    r.Each(v, at, "hints", [&](const Value& h, const std::string& hp) {
        LevelSpeedHint hint;
        if (!r.Object(h, hp)) return;
        r.Keys(h, hp, {"at", "speed", "launch"});
        hint.at = r.Number(h, hp, "at", 0, 0, 1e6f);
        hint.speed = r.Number(h, hp, "speed", hint.speed, 0, 200);
        hint.launch = r.Bool(h, hp, "launch", false);
        // Keeps the list in ascending order by comparing with its last entry. Equal distances
        // pass: 0, 40, 40 is accepted, while a following 30 is an error. The late hint is still
        // added, which does no harm because a level with an error is not handed out.
        if (!a.hints.empty() && hint.at < a.hints.back().at)
            r.Error(hp + "/at", "hints must be in order of distance");
        a.hints.push_back(hint);
    });
    if (a.hints.empty()) r.Warn(at + "/hints", "no speed hints: the driver keeps a slow pace");
}

// Separates files that are none of the loader's business from those that look like levels but are
// misnumbered. LoadMode passes over NotALevel silently and logs Bad, so a mistyped number does not
// simply vanish.
enum class LevelName { NotALevel, Bad, Ok };

// "track_07.json" -> (Track, 6). A name of the form "track_..." or "ramp_..." whose number is
// not two digits from 01 to 99 is Bad: the file name is the level's place, so it must say one.
LevelName ModeAndIndexFromName(const std::string& file, GameMode& mode, int& index) {
    // Only the last part of the path counts, so a folder called "track_01" has no effect. `rest`
    // and `digits` below are views into this string and must not outlive it.
    std::string name = fs::path(file).filename().string();
    std::string_view rest;
    for (auto [prefix, m] :
         {std::pair{"track_", GameMode::Track}, std::pair{"ramp_", GameMode::FallBreak}}) {
        std::string_view p(prefix);
        // A name can match at most one prefix, so the loop needs no break. `mode` is written as
        // soon as a prefix matches, even if the rest then fails, and stays unset when none does:
        // callers must look at the result before they read it.
        if (name.compare(0, p.size(), p) == 0) {
            mode = m;
            rest = std::string_view(name).substr(p.size());
        }
    }
    constexpr std::string_view kExt = ".json";
    // At least one character must stand before the extension, so "track_.json" is not a level.
    // Checking the size first also keeps the subtraction from wrapping below zero.
    if (rest.empty() || rest.size() <= kExt.size() ||
        rest.substr(rest.size() - kExt.size()) != kExt)
        return LevelName::NotALevel;
    std::string_view digits = rest.substr(0, rest.size() - kExt.size());
    for (char c : digits)
        if (c < '0' || c > '9') return LevelName::NotALevel;
    // Reached with digits only. "track_7.json", "track_007.json" and "track_00.json" are Bad,
    // while "track_07b.json" has already been dismissed as NotALevel.
    if (digits.size() != 2 || digits == "00") return LevelName::Bad;
    // File names count from 1 and indexes from 0: "07" gives 0 * 10 + 7 - 1 = 6. `index` is
    // written only on this path, so it keeps the caller's value otherwise.
    index = (digits[0] - '0') * 10 + (digits[1] - '0') - 1;
    return LevelName::Ok;
}

int Segments(const LevelPiece& p) {
    return p.count;
}

// Triangles a segment of a piece kind can reach, from the course kit's sample meshes (rounded
// up): the level's triangle budget is counted with these before anything is built.
int TrianglesPerSegment(const LevelPiece& p) {
    // Only a tube's figure depends on more than its kind: with 4 rings a segment counts 600 + 100
    // * 4 = 1000. The switch has no default, and the return after it covers a value outside the
    // listed kinds.
    switch (p.kind) {
        case LevelPieceKind::AsphaltWall:
            return 120;
        case LevelPieceKind::AsphaltSurface:
            return 80;
        case LevelPieceKind::Dot:
            return 200;
        case LevelPieceKind::Gutter:
            return 60;
        case LevelPieceKind::MetalRainbow:
            return 400;
        case LevelPieceKind::Tube:
            return 600 + 100 * p.rings;
    }
    return 600;
}

// Refuses a level past its budgets, so a file can never make the game build without end.
void CheckBudgets(Reader& r, const LevelDefinition& level) {
    LevelSize size = MeasureLevel(level);
    // A level exactly at a cap passes; only more than the cap is refused. Every budget is checked
    // even after one fails, so the author of a level sees all the excesses together.
    auto check = [&](const char* what, int64_t n, int64_t cap) {
        if (n > cap)
            r.Error("/", std::string("too many ") + what + ": " + std::to_string(n) +
                             " (a level may have " + std::to_string(cap) + ")");
    };
    check("pieces", size.pieces, LevelBudget::kPieces);
    check("segments", size.segments, LevelBudget::kSegments);
    check("bodies", size.bodies, LevelBudget::kBodies);
    check("bricks", size.bricks, LevelBudget::kBricks);
    check("triangles", size.triangles, LevelBudget::kTriangles);
    if (size.splineLength > LevelBudget::kSplineLength)
        r.Error("/splines", "a spline is " + std::to_string(int64_t(size.splineLength)) +
                                " m long (a level may have " +
                                std::to_string(int64_t(LevelBudget::kSplineLength)) + " m)");
}

// The medal times. Medals rank by their times, so gold must be faster than silver; the author
// time (the autopilot's) may fall anywhere and ranks where it falls.
void ReadTimes(Reader& r, const Value& doc, LevelDefinition& level) {
    // All three are required. The fallback 0 lies below the smallest accepted time, 0.1, so it
    // cannot be confused with a time from the file. Gold and silver may not be equal: 30 and 30 is
    // an error.
    level.timeGold = r.Number(doc, "", "timeGold", 0, 0.1f, 3600, true);
    level.timeSilver = r.Number(doc, "", "timeSilver", 0, 0.1f, 3600, true);
    level.timeAuthor = r.Number(doc, "", "timeAuthor", 0, 0.1f, 3600, true);
    // A time that could not be read is 0 and has been reported already.
    if (level.timeGold > 0 && level.timeSilver > 0 && level.timeGold >= level.timeSilver)
        r.Error("/timeGold", "must be less than \"timeSilver\"");
}

// Fills `level` in an order that later steps rely on: `level.file` must be set by the caller, the
// id and mode come before the checks against the file name, and the splines before the autopilot
// that names one of them.
void ReadLevel(Reader& r, const Value& doc, LevelDefinition& level) {
    if (!r.Object(doc, "")) return;
    r.Keys(doc, "",
           {"format", "id", "mode", "index", "title", "idea", "timeGold", "timeSilver",
            "timeAuthor", "spawn", "world", "splines", "props", "landing", "finishes", "outZones",
            "intro", "autopilot"});
    int format = r.Integer(doc, "", "format", 1, 1, 1000);
    if (format != 1)
        r.Error("/format", "unsupported format " + std::to_string(format) + " (this game reads 1)");
    // The id defaults to the file name without folder and extension, "track_07" for
    // "levels/track_07.json", and the title further down defaults to the id.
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
    // The file name is compared with the content only when it is Ok, so text under some other
    // label can still be parsed; its index is then 0 unless given. `nameMode` is read only behind
    // `named`, since it may not have been set otherwise.
    LevelName name = ModeAndIndexFromName(level.file, nameMode, nameIndex);
    bool named = name == LevelName::Ok;
    if (name == LevelName::Bad)
        r.Error("/", "the file name must be track_NN.json or ramp_NN.json, NN from 01 to 99");
    level.index = r.Integer(doc, "", "index", named ? nameIndex : 0, 0, 99);
    if (named && !mode.empty() && nameMode != level.mode)
        r.Error("/mode", "the file name says " +
                             std::string(nameMode == GameMode::Track ? "track" : "ramp"));
    // "index" counts from 0 while the name counts from 1, so track_07.json must say 6, or leave it
    // out. A 7 there is an error.
    if (named && level.index != nameIndex)
        r.Error("/index", "the file name says " + std::to_string(nameIndex));
    if (named && level.id != fs::path(level.file).stem().string())
        r.Warn("/id", "differs from the file name");
    level.title = r.Text(doc, "", "title", level.id);
    level.idea = r.Text(doc, "", "idea", "");
    ReadTimes(r, doc, level);
    level.spawn = r.Vector(doc, "", "spawn", Vec3(0), true);
    if (const Value* w = r.Member(doc, "world")) ReadWorld(r, *w, "/world", level);

    if (!r.Member(doc, "splines")) r.Error("/splines", "missing: a level needs a course");
    r.Each(doc, "", "splines", [&](const Value& v, const std::string& at) {
        LevelSpline s;
        if (!r.Object(v, at)) return;
        r.Keys(v, at, {"name", "closed", "points", "pieces"});
        s.name = r.Text(v, at, "name", "", true);
        // Done before this spline is added, or it would find itself. Names have to be unique
        // because the autopilot picks its route by name and FindSpline returns the first match.
        if (level.FindSpline(s.name))
            r.Error(at + "/name", "another spline has the name \"" + s.name + "\"");
        s.closed = r.Bool(v, at, "closed", false);
        r.Each(v, at, "points", [&](const Value& p, const std::string& pp) {
            s.points.push_back(ReadPoint(r, p, pp));
        });
        // Each point is compared only with its predecessor, so a spline may come back to an
        // earlier place. Neighbours less than 0.01 apart are refused, and the error carries the
        // index of the second one.
        if (s.points.size() < 2) r.Error(at + "/points", "a spline needs at least 2 points");
        for (size_t i = 1; i < s.points.size(); ++i)
            if (glm::length(s.points[i].position - s.points[i - 1].position) < 0.01f)
                r.Error(at + "/points/" + std::to_string(i), "same position as the point before");
        r.Each(v, at, "pieces", [&](const Value& p, const std::string& pp) {
            s.pieces.push_back(ReadPiece(r, p, pp));
        });
        level.splines.push_back(std::move(s));
    });
    // Covers a key that is present but yields no spline, such as an empty array. An absent key was
    // reported above, and testing for it here avoids a second error.
    if (r.Member(doc, "splines") && level.splines.empty())
        r.Error("/splines", "a level needs a course");

    r.Each(doc, "", "props", [&](const Value& v, const std::string& at) {
        level.props.push_back(ReadProp(r, v, at));
    });

    if (const Value* land = r.Member(doc, "landing")) {
        if (r.Object(*land, "/landing")) {
            r.Keys(*land, "/landing",
                   {"position", "rotation", "lookAt", "scale", "winSize", "effects"});
            LevelLanding l;
            l.pose = r.Pose(*land, "/landing");
            l.scale = r.Number(*land, "/landing", "scale", 1, 0.2f, 10);
            // The default size grows with the platform, so the scale has to be read first: a scale
            // of 2 gives 24 by 6 by 24. A "winSize" from the file is taken as written and not
            // scaled.
            l.winSize = r.Vector(*land, "/landing", "winSize", Vec3(12, 3, 12) * l.scale);
            r.Each(*land, "/landing", "effects", [&](const Value& c, const std::string& at) {
                l.effectColors.push_back(r.Colour(c, at, engine::Color::White()));
            });
            level.landing = l;
        }
    } else {
        r.Error("/landing", "missing: a level is won on its landing platform");
    }
    // The counter advances for each entry, named or not, so a default name reflects the place in
    // the array: the second finish is "Finish1" even if the first has a name of its own. It
    // restarts for the out zones.
    int n = 0;
    r.Each(doc, "", "finishes", [&](const Value& v, const std::string& at) {
        level.finishes.push_back(ReadVolume(r, v, at, "Finish" + std::to_string(n++)));
    });
    n = 0;
    r.Each(doc, "", "outZones", [&](const Value& v, const std::string& at) {
        level.outZones.push_back(ReadVolume(r, v, at, "OutZone" + std::to_string(n++)));
    });
    r.Each(doc, "", "intro", [&](const Value& v, const std::string& at) {
        level.intro.push_back(ReadWaypoint(r, v, at));
    });
    if (level.intro.empty())
        r.Warn("/intro", "no waypoints: the intro only swoops in behind the car");

    if (const Value* a = r.Member(doc, "autopilot")) {
        ReadAutopilot(r, *a, "/autopilot", level);
        // Needs the splines to be in the level already. An empty route is left out because the key
        // is read as required, and its absence is reported there.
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

}  // namespace

// Returns the first match or nullptr. The pointer leads into `splines`, so adding or removing
// splines may leave it dangling.
const LevelSpline* LevelDefinition::FindSpline(const std::string& name) const {
    for (const LevelSpline& s : splines)
        if (s.name == name) return &s;
    return nullptr;
}

// Works from the definition alone and builds nothing, so it can run before any of the level
// exists. Counts are 64-bit, and products are widened before multiplying, so that large values do
// not overflow an int.
LevelSize MeasureLevel(const LevelDefinition& level) {
    LevelSize n;
    for (const LevelSpline& s : level.splines) {
        n.pieces += int64_t(s.pieces.size());
        double length = 0;
        // Sums straight lines between neighbouring points: (0,0,0), (3,4,0), (3,4,10) measures 5 +
        // 10 = 15. The result keeps the longest spline, not the total, and the closing stretch of
        // a closed spline is not part of it.
        for (size_t i = 1; i < s.points.size(); ++i)
            length += glm::length(s.points[i].position - s.points[i - 1].position);
        n.splineLength = std::max(n.splineLength, length);
        for (const LevelPiece& p : s.pieces) {
            n.segments += Segments(p);
            n.triangles += int64_t(Segments(p)) * TrianglesPerSegment(p);
        }
    }
    // A prop is one body unless its kind says otherwise. A breakable of 4 rows and 10 columns adds
    // 40 bodies, 40 bricks and 40 * 12 = 480 triangles; 10 crates add 10 bodies and 120 triangles
    // but no bricks.
    for (const LevelProp& p : level.props) {
        int64_t bodies = 1;
        if (p.kind == LevelPropKind::Breakable) {
            bodies = int64_t(p.rows) * p.columns;
            n.bricks += bodies;
        } else if (p.kind == LevelPropKind::Crates) {
            bodies = p.count;
        }
        n.bodies += bodies;
        n.triangles += bodies * 12;
    }
    return n;
}

int LevelLoadResult::errorCount() const {
    return int(std::count_if(issues.begin(), issues.end(), [](auto& i) { return i.error; }));
}
// An issue is either an error or a warning, so whatever is not counted as an error is a warning.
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
    Reader reader(file);
    if (std::optional<Value> doc = reader.Parse(text, Limits())) {
        LevelDefinition level;
        level.file = file;
        ReadLevel(reader, *doc, level);
        // Budgets are measured only on a level read without errors, as fallbacks would distort the
        // counts. CheckBudgets can add errors itself, hence the second check before the level is
        // moved out.
        if (reader.ok()) CheckBudgets(reader, level);
        if (reader.ok()) result.level = std::move(level);
    }
    // Taken last, once nothing asks the reader any more. Warnings travel with a usable level as
    // well, so a list that is not empty does not mean failure; ok() on the result tells.
    result.issues = std::move(reader.issues());
    return result;
}

// The byte cap is the one LoadFile reads with, so text passed directly to Parse is held to the
// same size as a file.
engine::data::Limits LevelLoader::Limits() {
    engine::data::Limits limits;
    limits.maxBytes = engine::data::caps::kLevelFile;
    limits.maxDepth = 16;
    limits.maxKeys = 200;
    limits.maxValues = 200000;
    return limits;
}

LevelLoadResult LevelLoader::LoadFile(const std::string& path) {
    std::string text, error;
    if (!engine::data::ReadFileText(path, engine::data::caps::kLevelFile, text, error)) {
        // A file that cannot be read gives the same kind of result as one that cannot be parsed:
        // no level and one error at the root. Callers need no separate path for it.
        LevelLoadResult result;
        result.issues.push_back({true, path, "/", error});
        return result;
    }
    return Parse(text, path);
}

std::vector<LevelLoadResult> LevelLoader::LoadMode(const std::string& folder, GameMode mode) {
    auto log = [](const LevelIssue& issue) {
        (issue.error ? engine::Log::Error : engine::Log::Warning)("Level " + issue.Text());
    };
    // Keyed by index from 0. The folder may list its entries in any order, and the map sorts them,
    // which the loop over the slots relies on.
    std::map<int, std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        GameMode m;
        int index = 0;
        LevelName name = ModeAndIndexFromName(entry.path().string(), m, index);
        // The order of the tests matters: `m` may be unset for a file that is no level, so
        // NotALevel is ruled out before it is compared. Levels of the other mode are passed over
        // without a message.
        if (name == LevelName::NotALevel || m != mode || !entry.is_regular_file(ec)) continue;
        // A misnumbered file is only logged. It gets no slot in the result, since its name gives
        // no place to put it.
        if (name == LevelName::Bad)
            log({true, entry.path().string(), "/",
                 "not read: the file name must be track_NN.json or ramp_NN.json, NN from 01 to "
                 "99"});
        else
            files[index] = entry.path().string();
    }
    if (ec) engine::Log::Error("Level folder " + folder + " cannot be read: " + ec.message());
    std::vector<LevelLoadResult> out;
    if (files.empty()) return out;
    // The file name is the level's place: a missing number leaves its slot empty, so the
    // levels after it keep theirs.
    int last = files.rbegin()->first;
    // With only 01 and 03 present, `last` is 2 and three results come back, the middle one a
    // failure naming track_02.json. Position in the vector therefore equals the level's index, and
    // callers must check ok() on each slot.
    for (int index = 0; index <= last; ++index) {
        auto it = files.find(index);
        LevelLoadResult r;
        if (it == files.end()) {
            char name[32];
            std::snprintf(name, sizeof name, "%s_%02d.json",
                          mode == GameMode::Track ? "track" : "ramp", index + 1);
            r.issues.push_back({true, (fs::path(folder) / name).string(), "/",
                                "missing: the levels after it keep their numbers"});
        } else {
            r = LoadFile(it->second);
        }
        for (const LevelIssue& issue : r.issues) log(issue);
        out.push_back(std::move(r));
    }
    return out;
}

int LevelLoader::NumberFromName(const std::string& fileName, GameMode mode) {
    GameMode m;
    int index = 0;
    // The result is tested before `m`, which has no value unless a prefix matched. Misnumbered
    // names and names of the other mode give -1 too; "track_07.json" asked for as a track gives 6
    // + 1 = 7.
    if (ModeAndIndexFromName(fileName, m, index) != LevelName::Ok || m != mode) return -1;
    return index + 1;
}

std::string LevelLoader::DefaultFolder() {
    return engine::Application::ContentFile("levels");
}

}  // namespace game
