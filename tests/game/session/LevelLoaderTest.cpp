/*
 * Feeds level JSON to the loader and checks what comes back: a usable level, or issues that each
 * name a file, a place in the document and a reason. Nearly all tests start from one small valid
 * level, change a single thing, turn it back into text and parse that, so a failure points at the
 * change. Errors make the result not ok, while warnings are listed but leave the level usable. The
 * later tests go through real files, where the file name decides a level's slot and mode, and end
 * with the levels the game ships.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "game/session/LevelLoader.h"

namespace game {
namespace {

using nlohmann::json;

// The smallest level that loads without a warning.
json Minimal() {
    // Other tests lean on these values: gold 28 is under silver 36, the only spline runs 50 along
    // X, and the landing lies 10 past its end. Changing one means checking the cases that edit or
    // search for it.
    return json::parse(R"({
      "format": 1, "id": "track_03", "mode": "track", "spawn": [0, 1, 0],
      "timeAuthor": 30, "timeGold": 28, "timeSilver": 36,
      "splines": [{"name": "main", "points": [[0, 0, 0], [50, 0, 0]],
                   "pieces": [{"kind": "asphaltWall", "from": 0, "to": 1}]}],
      "landing": {"position": [60, 0, 0]},
      "intro": [{"from": {"position": [0, 20, -20], "lookAt": [0, 0, 0]},
                 "to": {"position": [10, 20, -20]}}],
      "autopilot": {"route": "main", "hints": [{"at": 0, "speed": 10}]}
    })");
}

// The index counts from zero, so "track_03" gives 2, and the folder in front of the name plays no
// part.
TEST(LevelLoader, MinimalLevelLoadsCleanWithItsIndexFromTheFileName) {
    LevelLoadResult r = LevelLoader::Parse(Minimal().dump(), "levels/track_03.json");
    // A fatal check, because the lines below read through r.level, which is only worth reading
    // when the parse succeeded.
    ASSERT_TRUE(r.ok()) << r.Report();
    EXPECT_EQ(r.issues.size(), 0u) << r.Report();
    EXPECT_EQ(r.level->index, 2);
    EXPECT_EQ(r.level->mode, GameMode::Track);
    ASSERT_EQ(r.level->intro.size(), 1u);
    EXPECT_TRUE(r.level->intro[0].from.lookAt.has_value());
    EXPECT_EQ(r.level->splines[0].points[1].position, engine::Vec3(50, 0, 0));
}

// One edit to the minimal level and the single issue it must raise. The place reported can differ
// from the place edited: BackwardStretch changes "from" but is reported at "to".
struct BadCase {
    const char* name;
    const char* pointer;  // where the change goes (JSON pointer)
    const char* value;    // JSON text; "DELETE" removes the member
    bool error;           // false: a warning that leaves the level usable
    const char* where;
    const char* reason;
};

class LevelLoaderBad : public testing::TestWithParam<BadCase> {};

// Other issues may accompany the expected one, so the test searches the list instead of fixing its
// size.
TEST_P(LevelLoaderBad, NamesThePlaceAndTheReason) {
    const BadCase& c = GetParam();
    json doc = Minimal();
    json::json_pointer at(c.pointer);
    // DELETE without quotes is not valid JSON, so it cannot be mistaken for a real value. The
    // other branch also adds members: indexing a mutable document by pointer creates a missing
    // key, which is how "/props" and the misspelt "/splines/0/piecs" get in.
    if (std::string(c.value) == "DELETE")
        doc[at.parent_pointer()].erase(at.back());
    else
        doc[at] = json::parse(c.value);
    LevelLoadResult r = LevelLoader::Parse(doc.dump(2), "track_03.json");
    // Checks both directions: an error must refuse the level, and a warning must not.
    EXPECT_EQ(r.ok(), !c.error) << r.Report();
    // All four parts must match within the same issue. Severity, place and file are compared
    // exactly, while the reason needs only to contain the text, so its wording can grow around it.
    bool found = false;
    for (const LevelIssue& i : r.issues)
        found |= i.error == c.error && i.where == c.where &&
                 i.reason.find(c.reason) != std::string::npos && i.file == "track_03.json";
    EXPECT_TRUE(found) << "wanted " << c.where << ": " << c.reason << "\ngot:\n" << r.Report();
}

// Several rows sit right on a limit. BackwardStretch sets "from" to 1 while "to" is already 1, so
// an empty stretch is refused too, and GoldEqualsSilver sets 36 against 36, so gold must be
// strictly less. The last two rows are the warnings.
const BadCase kBad[] = {
    {"UnknownPiece", "/splines/0/pieces/0/kind", R"("ribbon")", true, "/splines/0/pieces/0/kind",
     "unknown piece \"ribbon\""},
    {"BackwardStretch", "/splines/0/pieces/0/from", "1", true, "/splines/0/pieces/0/to",
     "greater than \"from\""},
    {"StretchOutOfRange", "/splines/0/pieces/0/to", "1.5", true, "/splines/0/pieces/0/to",
     "must lie in [0, 1]"},
    {"OnePointSpline", "/splines/0/points", "[[0,0,0]]", true, "/splines/0/points",
     "at least 2 points"},
    {"RepeatedPoint", "/splines/0/points/1", "[0,0,0]", true, "/splines/0/points/1",
     "same position"},
    {"ShortVector", "/spawn", "[0, 1]", true, "/spawn", "expected [x, y, z]"},
    {"TextForNumber", "/autopilot/hints/0/speed", R"("fast")", true, "/autopilot/hints/0/speed",
     "expected a number"},
    {"RouteNamesNoSpline", "/autopilot/route", R"("side")", true, "/autopilot/route",
     "no spline is named \"side\""},
    {"NoLanding", "/landing", "DELETE", true, "/landing", "missing"},
    {"NoAutopilot", "/autopilot", "DELETE", true, "/autopilot", "missing"},
    {"WrongMode", "/mode", R"("ramp")", true, "/mode", "the file name says track"},
    {"BadMode", "/mode", R"("race")", true, "/mode", "expected \"track\" or \"ramp\""},
    {"UnknownEase", "/intro/0/ease", R"("Wobbly")", true, "/intro/0/ease", "unknown easing"},
    {"UnknownProp", "/props", R"([{"kind": "volcano", "position": [0,0,0]}])", true,
     "/props/0/kind", "unknown prop"},
    {"FlatVolume", "/outZones", R"([{"position": [0,0,0], "size": [10, 0, 10]}])", true,
     "/outZones/0/size", "positive"},
    {"ColourOutOfRange", "/landing/effects", "[[1, 2, 0]]", true, "/landing/effects/0/1",
     "must lie in [0, 1]"},
    {"NewerFormat", "/format", "2", true, "/format", "unsupported format 2"},
    {"NoGoldTime", "/timeGold", "DELETE", true, "/timeGold", "missing"},
    {"NoAuthorTime", "/timeAuthor", "DELETE", true, "/timeAuthor", "missing"},
    {"GoldSlowerThanSilver", "/timeGold", "40", true, "/timeGold", "less than \"timeSilver\""},
    {"GoldEqualsSilver", "/timeGold", "36", true, "/timeGold", "less than \"timeSilver\""},
    {"ZeroSilverTime", "/timeSilver", "0", true, "/timeSilver", "must lie in"},
    {"TypoKey", "/splines/0/piecs", "[]", false, "/splines/0/piecs", "unknown key"},
    {"IdDiffersFromFile", "/id", R"("track_3")", false, "/id", "differs from the file name"},
};

// The name becomes part of the test's name, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LevelLoaderBad, testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

// The second hint starts at 20, before the first at 50, and the report blames the later entry,
// index 1.
TEST(LevelLoader, HintsOutOfOrderAreAnError) {
    json doc = Minimal();
    doc["autopilot"]["hints"] = json::parse(R"([{"at": 50, "speed": 10}, {"at": 20, "speed": 5}])");
    LevelLoadResult r = LevelLoader::Parse(doc.dump(), "track_03.json");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.Report().find("track_03.json: /autopilot/hints/1/at: hints must be in order"),
              std::string::npos)
        << r.Report();
}

TEST(LevelLoader, UnreadableTextGivesLineAndColumn) {
    LevelLoadResult r =
        LevelLoader::Parse("{\n  \"id\": \"x\",\n  \"mode\" \"track\"\n}", "bad.json");
    ASSERT_FALSE(r.ok());
    ASSERT_EQ(r.issues.size(), 1u);
    // The place is the object being read; the reason says where in the text it gave up.
    EXPECT_EQ(r.issues[0].Text(), "bad.json: /: expected ':' at line 3, column 10");
}

// Text the old reader aborted on or took without end: each is one error, never a crash.
TEST(LevelLoader, HostileTextIsOneClearError) {
    // Compact output has no spaces, which is why the searches below look for "[50,0,0]" and
    // "\"speed\":10" in exactly that form.
    std::string good = Minimal().dump();
    // Edits the text and not the json value, since a number such as 1e400 does not fit a double
    // and could not be stored in one. Only the first match is replaced, and a search text that is
    // absent makes replace throw.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // The text is a std::string so that the case ending in a zero byte keeps that byte; a C string
    // would end before it. The last case is one byte over the size cap and holds nothing but
    // spaces, so size is the only thing reported that the test looks for.
    struct Case {
        std::string text;
        const char* report;
    } cases[] = {
        {with("[50,0,0]", "[1e400,0,0]"),
         "track_03.json: /splines/0/points/1/0: must lie in [-1e+09, 1e+09], is beyond the "
         "range of numbers"},
        {with("[50,0,0]", "[-1e400,0,0]"), "/splines/0/points/1/0: must lie in"},
        {with("\"speed\":10", "\"speed\":" + std::string(500, '[') + std::string(500, ']')),
         "/autopilot/hints/0/speed"},
        {good + std::string(1, '\0'), "track_03.json: /: unexpected text after the value"},
        {std::string(engine::data::caps::kLevelFile + 1, ' '), "larger than"},
    };
    for (const Case& c : cases) {
        LevelLoadResult r = LevelLoader::Parse(c.text, "track_03.json");
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.Report().find(c.report), std::string::npos) << r.Report();
    }
}

// A level past one of its budgets is refused with the count and the budget.
TEST(LevelLoader, BudgetsRefuseOversizedLevels) {
    // Each grow function edits a fresh minimal level through the reference and should push one
    // total over its budget. The name only labels failures.
    struct Case {
        const char* name;
        std::function<void(json&)> grow;
        const char* report;
    } cases[] = {
        {"pieces",
         [](json& d) {
             // 70 copies plus the original piece make 71, against a budget of 64.
             for (int i = 0; i < 70; ++i)
                 d["splines"][0]["pieces"].push_back(d["splines"][0]["pieces"][0]);
         },
         "too many pieces: 71 (a level may have 64)"},
        {"segments",
         [](json& d) {
             // The count is set before copying so that every copy carries it: 6 pieces of 200 give
             // 1200 segments, while 6 pieces stay well within the piece budget.
             d["splines"][0]["pieces"][0]["count"] = 200;
             for (int i = 0; i < 5; ++i)
                 d["splines"][0]["pieces"].push_back(d["splines"][0]["pieces"][0]);
         },
         "too many segments: 1200"},
        {"bodies",
         [](json& d) {
             // The minimal level has no props; the first push_back turns the missing member into
             // an array. 8 stacks of 200 crates give 1600 bodies.
             for (int i = 0; i < 8; ++i)
                 d["props"].push_back(
                     {{"kind", "crates"}, {"count", 200}, {"position", {0, 0, 0}}});
         },
         "too many bodies: 1600"},
        {"bricks",
         [](json& d) {
             // 2 walls of 20 rows by 40 columns give 1600 bricks.
             for (int i = 0; i < 2; ++i)
                 d["props"].push_back({{"kind", "breakable"},
                                       {"rows", 20},
                                       {"columns", 40},
                                       {"position", {0, 0, 0}}});
         },
         "too many bricks: 1600"},
        {"triangles",
         [](json& d) {
             // Replaces the whole piece, so there is still just one, and its count and rings
             // together make the load. The expected text leaves out the total.
             d["splines"][0]["pieces"][0] = {{"kind", "tube"}, {"count", 60}, {"rings", 100}};
         },
         "too many triangles"},
        {"length",
         [](json& d) {
             // The two points are joined by a straight line, so the length is exactly the
             // distance, 20000. The landing moves along to stay 10 past the end, as in the minimal
             // level.
             d["splines"][0]["points"][1] = {20000, 0, 0};
             d["landing"]["position"] = {20010, 0, 0};
         },
         "/splines: a spline is 20000 m long (a level may have 10000 m)"},
    };
    for (const Case& c : cases) {
        json doc = Minimal();
        c.grow(doc);
        LevelLoadResult r = LevelLoader::Parse(doc.dump(), "track_03.json");
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.Report().find(c.report), std::string::npos) << c.name << "\n" << r.Report();
    }
}

TEST(LevelLoader, MissingFileAndFolderOrder) {
    // A file that cannot be opened comes back as an ordinary result with an issue.
    EXPECT_NE(LevelLoader::LoadFile("/nonexistent/track_01.json").Report().find("cannot be read"),
              std::string::npos);

    // The file name is the level's place: files of one mode fill the slots of their numbers,
    // a missing number is an empty slot that says so, and a name that gives no number from 01
    // to 99 is reported and left out. Other files are skipped.
    auto dir = std::filesystem::temp_directory_path() / "velkaro_level_order";
    // Clears what an interrupted run may have left, since a stray level file would fill a slot or
    // lengthen the list.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The names cover a valid pair with a gap between them, the other mode, a file that is no
    // level, number zero, a number too large for 32 bits, and a single digit.
    for (const char* name : {"track_10.json", "track_02.json", "ramp_01.json", "notes.json",
                             "track_00.json", "track_99999999999.json", "track_7.json"}) {
        json doc = Minimal();
        std::string stem = std::filesystem::path(name).stem().string();
        doc["id"] = stem;
        // The mode has to agree with the file name, or the valid files would be refused for that
        // instead. The id follows the name to avoid the warning.
        doc["mode"] = stem.rfind("ramp", 0) == 0 ? "ramp" : "track";
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the loader reads the folder.
        std::ofstream(dir / name) << doc.dump();
    }
    // Must exist before LoadMode runs, because the names left out have no slot to carry their
    // issue and are looked for in the log.
    engine::LogCapture logged;
    auto tracks = LevelLoader::LoadMode(dir.string(), GameMode::Track);
    // The size follows the highest valid number, 10, and not the two track files that load. Only
    // slots 1 and 9, for files 02 and 10, are ok.
    ASSERT_EQ(tracks.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(tracks[i].ok(), i == 1 || i == 9) << i;
    EXPECT_EQ(tracks[1].level->index, 1);
    EXPECT_EQ(tracks[9].level->index, 9);
    EXPECT_EQ(tracks[2].Report(), (dir / "track_03.json").string() +
                                      ": /: missing: the levels after it keep their numbers\n");
    for (const char* bad : {"track_00.json: /: not read", "track_99999999999.json: /: not read",
                            "track_7.json: /: not read", "track_03.json: /: missing"})
        EXPECT_TRUE(std::any_of(logged.Lines().begin(), logged.Lines().end(), [&](auto& l) {
            return l.text.find(bad) != std::string::npos;
        })) << bad;
    // The track files neither fill nor lengthen this list: ramp_01 alone gives one slot.
    auto ramps = LevelLoader::LoadMode(dir.string(), GameMode::FallBreak);
    ASSERT_EQ(ramps.size(), 1u);
    EXPECT_EQ(ramps[0].level->mode, GameMode::FallBreak);
    std::filesystem::remove_all(dir);
}

// Every shipped level loads with neither an error nor a warning.
TEST(LevelLoader, ShippedLevelsLoadClean) {
    std::string folder = engine::Application::ContentFile("levels");
    auto tracks = LevelLoader::LoadMode(folder, GameMode::Track);
    auto ramps = LevelLoader::LoadMode(folder, GameMode::FallBreak);
    // Keeps the loop below from passing on an empty folder. A gap in the numbering fails there
    // too, since an empty slot is not ok.
    EXPECT_GE(tracks.size(), 1u);
    for (const auto* list : {&tracks, &ramps})
        for (const LevelLoadResult& r : *list) {
            EXPECT_TRUE(r.ok());
            EXPECT_TRUE(r.issues.empty()) << r.Report();
        }
}

}  // namespace
}  // namespace game
