#include <gtest/gtest.h>
#include "engine/core/Application.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/session/LevelLoader.h"

namespace game {
namespace {

using nlohmann::json;

// The smallest level that loads without a warning.
json Minimal() {
    return json::parse(R"({
      "format": 1, "id": "track_03", "mode": "track", "spawn": [0, 1, 0],
      "splines": [{"name": "main", "points": [[0, 0, 0], [50, 0, 0]],
                   "pieces": [{"kind": "asphaltWall", "from": 0, "to": 1}]}],
      "landing": {"position": [60, 0, 0]},
      "intro": [{"from": {"position": [0, 20, -20], "lookAt": [0, 0, 0]},
                 "to": {"position": [10, 20, -20]}}],
      "autopilot": {"route": "main", "hints": [{"at": 0, "speed": 10}]}
    })");
}

TEST(LevelLoader, MinimalLevelLoadsCleanWithItsIndexFromTheFileName) {
    LevelLoadResult r = LevelLoader::Parse(Minimal().dump(), "levels/track_03.json");
    ASSERT_TRUE(r.ok()) << r.Report();
    EXPECT_EQ(r.issues.size(), 0u) << r.Report();
    EXPECT_EQ(r.level->index, 2);
    EXPECT_EQ(r.level->mode, GameMode::Track);
    ASSERT_EQ(r.level->intro.size(), 1u);
    EXPECT_TRUE(r.level->intro[0].from.lookAt.has_value());
    EXPECT_EQ(r.level->splines[0].points[1].position, engine::Vec3(50, 0, 0));
}

struct BadCase {
    const char* name;
    const char* pointer;  // where the change goes (JSON pointer)
    const char* value;    // JSON text; "DELETE" removes the member
    bool error;           // false: a warning that leaves the level usable
    const char* where;
    const char* reason;
};

class LevelLoaderBad : public testing::TestWithParam<BadCase> {};

TEST_P(LevelLoaderBad, NamesThePlaceAndTheReason) {
    const BadCase& c = GetParam();
    json doc = Minimal();
    json::json_pointer at(c.pointer);
    if (std::string(c.value) == "DELETE")
        doc[at.parent_pointer()].erase(at.back());
    else
        doc[at] = json::parse(c.value);
    LevelLoadResult r = LevelLoader::Parse(doc.dump(2), "track_03.json");
    EXPECT_EQ(r.ok(), !c.error) << r.Report();
    bool found = false;
    for (const LevelIssue& i : r.issues)
        found |= i.error == c.error && i.where == c.where &&
                 i.reason.find(c.reason) != std::string::npos && i.file == "track_03.json";
    EXPECT_TRUE(found) << "wanted " << c.where << ": " << c.reason << "\ngot:\n" << r.Report();
}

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
    {"TypoKey", "/splines/0/piecs", "[]", false, "/splines/0/piecs", "unknown key"},
    {"IdDiffersFromFile", "/id", R"("track_3")", false, "/id", "differs from the file name"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LevelLoaderBad, testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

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
    // The column is where the parser gave up: the end of the string with no colon before it.
    EXPECT_EQ(r.issues[0].where, "line 3, column 16");
    EXPECT_NE(r.issues[0].reason.find("syntax error"), std::string::npos) << r.issues[0].reason;
}

TEST(LevelLoader, MissingFileAndFolderOrder) {
    EXPECT_NE(LevelLoader::LoadFile("/nonexistent/track_01.json").Report().find("cannot be read"),
              std::string::npos);

    // Files of one mode come sorted by number, whatever the listing order; others are skipped.
    auto dir = std::filesystem::temp_directory_path() / "velkaro_level_order";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const char* name : {"track_10.json", "track_02.json", "ramp_01.json", "notes.json"}) {
        json doc = Minimal();
        std::string stem = std::filesystem::path(name).stem().string();
        doc["id"] = stem;
        doc["mode"] = stem.rfind("ramp", 0) == 0 ? "ramp" : "track";
        std::ofstream(dir / name) << doc.dump();
    }
    auto tracks = LevelLoader::LoadMode(dir.string(), GameMode::Track);
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0].level->index, 1);
    EXPECT_EQ(tracks[1].level->index, 9);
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
    EXPECT_GE(tracks.size(), 1u);
    for (const auto* list : {&tracks, &ramps})
        for (const LevelLoadResult& r : *list) {
            EXPECT_TRUE(r.ok());
            EXPECT_TRUE(r.issues.empty()) << r.Report();
        }
}

}  // namespace
}  // namespace game
