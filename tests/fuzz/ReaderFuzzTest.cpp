// Feeds seeded mutations of every text the game reads through the game's own readers,
// in-process, seeded from the files themselves: every shipped level file (a level that loads is
// also built into a scene), the shipped car catalogue, a saved profile, a published
// configuration and a customisation entry. Mutations are truncations, wrong types, huge
// numbers, deep nesting, invalid UTF-8, NUL bytes and repeated pieces. Nothing may crash or
// hang (the sanitizer build turns undefined behaviour into a failure too), and what cannot be
// read is treated the way the rules say. Each case runs the number of mutations it states, all
// of them, and prints how many ran (VELKARO_FUZZ_SCALE multiplies them).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/data/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/KeyValueStore.h"
#include "game/customize/CarCustomizeStore.h"
#include "game/customize/WheelCatalog.h"
#include "game/menu/CarCatalog.h"
#include "game/profile/UserData.h"
#include "game/services/RemoteConfigControl.h"
#include "game/session/LevelLoader.h"
#include "scenes/level/LevelBuilder.h"
#include "tests/engine/sdk/FakeServices.h"

namespace game {
namespace {

using engine::Prefs;

std::string Seed(const std::string& name) {
    std::ifstream in(std::string(VELKARO_FUZZ_CORPUS) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A deterministic mutator: the same seed number gives the same texts on every machine.
class Mutator {
  public:
    explicit Mutator(uint32_t seed) : rng_(seed) {}

    std::string Next(const std::string& seed) {
        std::string t = seed;
        int edits = 1 + Pick(3);
        for (int i = 0; i < edits; ++i) Edit(t);
        return t;
    }

    // Text that stays JSON of the same shape: a few runs of digits changed, so most of it still
    // reads and goes on to be built with odd sizes, counts and places.
    std::string Gentle(const std::string& seed) {
        std::string t = seed;
        int edits = 1 + Pick(4);
        for (int i = 0; i < edits; ++i) {
            size_t p = t.find_first_of("0123456789", At(t));
            if (p == std::string::npos) continue;
            size_t e = t.find_first_not_of("0123456789", p);
            if (e == std::string::npos) e = t.size();
            std::string digits(1, char('1' + Pick(9)));
            for (int n = Pick(4); n > 0; --n) digits += char('0' + Pick(10));
            t.replace(p, e - p, digits);
        }
        return t;
    }

  private:
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    size_t At(const std::string& t) { return t.empty() ? 0 : rng_() % (t.size() + 1); }

    // The position just after a ':' or a '[', where a value starts; anywhere when none.
    size_t ValueStart(const std::string& t) {
        for (int tries = 0; tries < 8; ++tries) {
            size_t p = At(t);
            size_t colon = t.find_first_of(":[", p);
            if (colon != std::string::npos) return colon + 1;
        }
        return At(t);
    }
    // Replaces the value at `p` (up to the next ',', '}' or ']') with `with`.
    static void ReplaceValue(std::string& t, size_t p, const std::string& with) {
        size_t end = t.find_first_of(",}]", p);
        if (end == std::string::npos) end = t.size();
        t.replace(p, end - p, with);
    }

    void Edit(std::string& t) {
        static const char* const kWrong[] = {"\"x\"",         "true", "null",  "{}",           "[]",
                                             "[1,{\"a\":2}]", "\"\"", "false", "{\"k\":\"v\"}"};
        static const char* const kNumbers[] = {"1e10",
                                               "-1e10",
                                               "1e300",
                                               "-1e300",
                                               "1e400",
                                               "1e-400",
                                               "2147483648",
                                               "-2147483649",
                                               "18446744073709551615",
                                               "18446744073709551616",
                                               "-0",
                                               "4294967297",
                                               "9.5",
                                               "-1",
                                               "99999999999999999999999999",
                                               "0.1e-310",
                                               "2147483647",
                                               "-2147483648"};
        static const char* const kBadUtf8[] = {
            "\xff", "\xc3", "\xed\xa0\x80", "\xf8\x88\x80\x80\x80", "\xc0\xaf", "\x80"};
        switch (Pick(10)) {
            case 0:  // truncated
                t.resize(At(t));
                break;
            case 1:  // a value of the wrong type
                ReplaceValue(t, ValueStart(t), kWrong[Pick(std::size(kWrong))]);
                break;
            case 2:  // a number no field can hold
                ReplaceValue(t, ValueStart(t), kNumbers[Pick(std::size(kNumbers))]);
                break;
            case 3: {  // deep nesting, now and then far past any reader's stack
                static const int kDepths[] = {8, 63, 64, 65, 1000, 100000};
                int depth = kDepths[Pick(std::size(kDepths))];
                std::string open(depth, Pick(2) ? '[' : '{');
                std::string close;
                for (char c : open) close += c == '[' ? ']' : '}';
                if (open[0] == '{') {  // objects need keys: {"a":{"a":...}}
                    open.clear();
                    close.assign(depth, '}');
                    for (int i = 0; i < depth; ++i) open += "{\"a\":";
                    close.insert(0, "1");
                }
                ReplaceValue(t, ValueStart(t), open + close);
                break;
            }
            case 4:  // invalid UTF-8 inside a string or anywhere
                t.insert(At(t), kBadUtf8[Pick(std::size(kBadUtf8))]);
                break;
            case 5:  // a NUL byte
                t.insert(At(t), 1, '\0');
                break;
            case 6:  // something after the value
                t += Pick(2) ? std::string(" {\"cash\":5}") : std::string(1, '\0');
                break;
            case 7: {  // a flipped byte
                if (t.empty()) break;
                size_t p = rng_() % t.size();
                t[p] = static_cast<char>(t[p] ^ (1 << Pick(8)));
                break;
            }
            case 8: {  // a piece repeated, deleted or moved
                if (t.empty()) break;
                size_t a = rng_() % t.size();
                size_t n = 1 + rng_() % std::min<size_t>(64, t.size() - a);
                std::string piece = t.substr(a, n);
                if (Pick(2)) t.erase(a, n);
                t.insert(At(t), piece);
                break;
            }
            default:  // control characters that could fake a log line
                t.insert(At(t), Pick(2) ? "\\n[error] forged\\r" : "\n\x1b[2J");
                break;
        }
    }

    std::mt19937 rng_;
};

// Runs `check` on `count` mutations of each seed (and on the seed itself); prints how many ran.
void Fuzz(const char* what, const std::vector<std::string>& seeds, uint32_t seedNumber, int count,
          const std::function<void(const std::string&, size_t)>& check, bool gentle = false) {
    ASSERT_FALSE(seeds.empty()) << "no seed texts";
    if (const char* scale = std::getenv("VELKARO_FUZZ_SCALE"))
        count = int(count * std::atof(scale));
    Mutator m(seedNumber);
    int ran = 0;
    for (size_t s = 0; s < seeds.size(); ++s) {
        ASSERT_FALSE(seeds[s].empty()) << "empty seed " << s;
        check(seeds[s], s);
        for (int i = 0; i < count; ++i) {
            check(gentle ? m.Gentle(seeds[s]) : m.Next(seeds[s]), s);
            ++ran;
            if (::testing::Test::HasFailure()) {
                ADD_FAILURE() << "after mutation " << i << " of seed " << s;
                return;
            }
        }
    }
    std::printf("[ fuzz     ] %s: %d mutations of %zu seeds ran\n", what, ran, seeds.size());
}

// A shipped content file.
std::string Content(const std::string& name) {
    std::string text, error;
    engine::data::ReadFileText(engine::Application::ContentFile(name), 1 << 20, text, error);
    return text;
}

// Every issue reads "<file>: /<pointer>: <reason>".
void ExpectPlaces(const std::vector<LevelIssue>& issues, const std::string& file) {
    for (const LevelIssue& issue : issues)
        EXPECT_EQ(issue.Text().rfind(file + ": /", 0), 0u) << issue.Text().substr(0, 200);
}

class ReaderFuzz : public ::testing::Test {
  protected:
    ReaderFuzz() { engine::Log::SetConsole(false); }
    ~ReaderFuzz() override {
        engine::Log::SetConsole(true);
        RemoteConfigControl::ResetToBuiltInDefaults();
    }
    engine::Harness h;
};

TEST_F(ReaderFuzz, Profile) {
    Fuzz("profile", {Seed("profile.json")}, 1, 1500, [](const std::string& text, size_t) {
        Prefs::DeleteAll();
        Prefs::SetString(UserData::kStoreKey, text);
        UserData::current.reset();
        UserData::isLoaded = false;
        UserData::Load(false);
        ASSERT_TRUE(UserData::current);
        UserData probe;
        bool readable = !text.empty() && engine::json::Read(text, probe);
        // What could not be read is kept, whole, beside the new profile.
        if (!text.empty()) {
            EXPECT_EQ(Prefs::HasKey(UserData::kUnreadableKey), !readable);
        }
        if (!readable && !text.empty()) {
            EXPECT_TRUE(Prefs::GetString(UserData::kUnreadableKey) == text);
        }
        // Whatever was loaded saves as a text that loads again.
        UserData::Save();
        UserData again;
        ASSERT_TRUE(engine::json::Read(Prefs::GetString(UserData::kStoreKey), again));
    });
}

TEST_F(ReaderFuzz, RemoteConfiguration) {
    auto fakes = engine::testing::FakeServices::Install();
    auto* control =
        engine::GameObject::Create("RemoteConfigControl")->AddComponent<RemoteConfigControl>();
    h.Frame();
    control->InitializeRemoteConfig();
    fakes.config->AnswerValues({});
    Fuzz("published configuration", {Seed("remote-config.json")}, 2, 1500,
         [&](const std::string& text, size_t) {
             std::string error;
             auto values = engine::ParsePublishedConfig(text, error);
             if (!values) {
                 EXPECT_FALSE(error.empty());
                 return;
             }
             for (const auto& [key, value] : *values) {
                 engine::ConfigValue v(value, engine::ConfigValueSource::Remote);
                 (void)v.LongValue();
                 EXPECT_TRUE(std::isfinite(v.DoubleValue()));
                 (void)v.BooleanValue();
             }
             // Applied, the values stay in their ranges whatever was published.
             control->FetchDataAsync();
             fakes.config->AnswerValues(*values);
             EXPECT_GE(RemoteConfigControl::interstitialAds_Interval, 0);
             EXPECT_GE(RemoteConfigControl::interstitialAds_MinLevel, 0);
             EXPECT_GE(RemoteConfigControl::levelUnlock_fallBreak, 0);
             EXPECT_TRUE(std::isfinite(RemoteConfigControl::taichi_Threshold));
             EXPECT_GE(RemoteConfigControl::taichi_Threshold, 0);
             EXPECT_FALSE(RemoteConfigControl::rateLevels.empty());
         });
}

// Every shipped level file, mutated, read by the level loader; a level that still loads is
// built into the scene (headless) and run for a frame.
TEST_F(ReaderFuzz, LevelFiles) {
    std::vector<std::string> names, seeds;
    for (game::GameMode mode : {GameMode::Track, GameMode::FallBreak})
        for (const LevelLoadResult& r : LevelLoader::LoadMode(LevelLoader::DefaultFolder(), mode)) {
            ASSERT_TRUE(r.ok()) << r.Report();
            names.push_back(std::filesystem::path(r.level->file).filename().string());
            seeds.push_back(Content("levels/" + names.back()));
        }
    int built = 0;
    auto check = [&](const std::string& text, size_t seed) {
        LevelLoadResult r = LevelLoader::Parse(text, names[seed]);
        EXPECT_EQ(r.ok(), r.errorCount() == 0);
        ExpectPlaces(r.issues, names[seed]);
        if (!r.ok()) return;
        engine::GameObject* root = engine::GameObject::Create("FuzzLevel");
        scenes::level::BuildLevel(*root, *r.level, {}, {});
        h.Frame(0.02);
        engine::DestroyImmediate(root);
        ++built;
    };
    Fuzz("level files", seeds, 3, 40, check);
    Fuzz("level files, numbers changed", seeds, 6, 20, check, /*gentle=*/true);
    std::printf("[ fuzz     ] level files: %d built\n", built);
}

TEST_F(ReaderFuzz, CarCatalogue) {
    Fuzz("car catalogue", {Content("cars.json")}, 4, 1500, [](const std::string& text, size_t) {
        CarCatalog cat = CarCatalog::FromText(text, "cars.json");
        // Whatever the file says, the garage has its default car first, and a file that is
        // not a catalogue at all says so.
        ASSERT_FALSE(cat.cars.empty());
        EXPECT_EQ(cat.cars[0].id, "Sedan");
        engine::data::ParseError error;
        if (!engine::data::Parse(text, {}, error)) {
            EXPECT_FALSE(cat.errors.empty());
        }
        for (const std::string& line : cat.errors) EXPECT_EQ(line.rfind("cars.json: /", 0), 0u);
        for (const CarEntry& car : cat.cars) {
            EXPECT_FALSE(car.id.empty());
            for (int bar : {car.speed, car.power, car.brake, car.drift}) {
                EXPECT_GE(bar, 0);
                EXPECT_LE(bar, 100);
            }
        }
    });
}

// A stored customisation entry: read over the car's look, or kept aside whole.
TEST_F(ReaderFuzz, CustomisationEntry) {
    CarCustomizeProperty look;
    look.carId = "Sedan";
    look.mainColor = engine::Color(0.2f, 0.4f, 0.9f, 1);
    look.rimId.clear();
    look.tireId.clear();
    const std::string key = CarCustomizeStore::Key("Sedan");
    Fuzz("customisation entry", {Seed("customize.json")}, 5, 1500,
         [&](const std::string& text, size_t) {
             Prefs::DeleteAll();
             Prefs::SetString(key, text);
             std::optional<CarCustomizeProperty> p = CarCustomizeStore::Load("Sedan", look);
             if (!p) {
                 EXPECT_EQ(Prefs::GetString(key + "_unreadable"), text);
                 EXPECT_FALSE(Prefs::HasKey(key));
                 return;
             }
             for (float c : {p->mainColor.r, p->mainColor.g, p->mainColor.b, p->mainColor.a,
                             p->decorColor.r, p->decorColor.a, p->suspension}) {
                 EXPECT_GE(c, 0);
                 EXPECT_LE(c, 1);
             }
             EXPECT_TRUE(p->rimId.empty() || WheelCatalog::RimIndex(p->rimId) > 0 ||
                         p->rimId == WheelCatalog::Rims()[0].id);
             // What was read saves as an entry that reads back the same.
             EXPECT_EQ(CarCustomizeStore::FromText(CarCustomizeStore::ToText(*p), look), p);
         });
}

}  // namespace
}  // namespace game
