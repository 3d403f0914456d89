// Feeds thousands of seeded mutations of each stored or published text the game reads through
// its reader, in-process: truncations, wrong types, huge numbers, deep nesting, invalid UTF-8
// and NUL bytes. Nothing may crash (the sanitizer build turns undefined behaviour into a
// failure too), and what cannot be read is treated the way the rules say.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/TestHarness.h"
#include "engine/log/Log.h"
#include "engine/sdk/RemoteConfig.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/KeyValueStore.h"
#include "game/menu/CarCatalog.h"
#include "game/profile/UserData.h"
#include "game/services/RemoteConfigControl.h"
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
        static const char* const kWrong[] = {"\"x\"", "true", "null", "{}", "[]", "[1,{\"a\":2}]",
                                             "\"\"", "false", "{\"k\":\"v\"}"};
        static const char* const kNumbers[] = {
            "1e10", "-1e10", "1e300", "-1e300", "1e400", "1e-400", "2147483648", "-2147483649",
            "18446744073709551615", "18446744073709551616", "-0", "4294967297", "9.5", "-1",
            "99999999999999999999999999", "0.1e-310", "2147483647", "-2147483648"};
        static const char* const kBadUtf8[] = {"\xff", "\xc3", "\xed\xa0\x80", "\xf8\x88\x80\x80\x80",
                                               "\xc0\xaf", "\x80"};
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

// Runs `check` on mutations of `seed` until `count` have run or the time box is spent.
void Fuzz(const std::string& seed, uint32_t seedNumber, int count,
          const std::function<void(const std::string&)>& check) {
    ASSERT_FALSE(seed.empty()) << "missing seed text";
    double seconds = 4;
    if (const char* box = std::getenv("VELKARO_FUZZ_SECONDS")) seconds = std::atof(box);
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    Mutator m(seedNumber);
    check(seed);
    for (int i = 0; i < count && std::chrono::steady_clock::now() < until; ++i) {
        std::string text = m.Next(seed);
        check(text);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "after mutation " << i << " of " << seedNumber;
            return;
        }
    }
}

// The shape of a level file, read by the record reader the game's records use.
struct Point {
    float x = 0, y = 0, z = 0;
    template <class V>
    void Fields(V& v) {
        v("x", x);
        v("y", y);
        v("z", z);
    }
};
struct Prop {
    std::string prefab;
    Point position;
    float scale = 1;
    std::vector<std::string> tags;
    template <class V>
    void Fields(V& v) {
        v("prefab", prefab);
        v("position", position);
        v("scale", scale);
        v("tags", tags);
    }
};
struct Reward {
    int32_t cash = 0, diamond = 0;
    template <class V>
    void Fields(V& v) {
        v("cash", cash);
        v("diamond", diamond);
    }
};
struct Level {
    std::string name;
    int32_t mode = 0;
    float timeLimit = 0;
    Point startPoint;
    std::vector<Point> checkpoints;
    std::vector<Prop> props;
    Reward reward;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("mode", mode);
        v("timeLimit", timeLimit);
        v("startPoint", startPoint);
        v("checkpoints", checkpoints);
        v("props", props);
        v("reward", reward);
    }
};
// A record either reads (and what it writes back reads again to the same text) or is left as
// it was.
template <class T>
void CheckRecord(const std::string& text) {
    T out;
    const std::string before = engine::json::Write(out);
    if (engine::json::Read(text, out)) {
        std::string written = engine::json::Write(out);
        T again;
        ASSERT_TRUE(engine::json::Read(written, again)) << written.substr(0, 200);
        EXPECT_EQ(engine::json::Write(again), written);
    } else {
        EXPECT_EQ(engine::json::Write(out), before);
    }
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
    Fuzz(Seed("profile.json"), 1, 3000, [](const std::string& text) {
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
    Fuzz(Seed("remote-config.json"), 2, 3000, [&](const std::string& text) {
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

TEST_F(ReaderFuzz, LevelFile) { Fuzz(Seed("level.json"), 3, 3000, CheckRecord<Level>); }

TEST_F(ReaderFuzz, CarCatalogue) {
    Fuzz(Seed("cars.json"), 4, 3000, [](const std::string& text) {
        CarCatalog cat = CarCatalog::FromText(text, "cars.json");
        // Whatever the file says, the garage has its default car first, and a file that is
        // not a catalogue at all says so.
        ASSERT_FALSE(cat.cars.empty());
        EXPECT_EQ(cat.cars[0].id, "Sedan");
        if (!nlohmann::json::accept(text)) {
            EXPECT_FALSE(cat.errors.empty());
        }
        for (const CarEntry& car : cat.cars) {
            EXPECT_FALSE(car.id.empty());
            for (int bar : {car.speed, car.power, car.brake, car.drift}) {
                EXPECT_GE(bar, 0);
                EXPECT_LE(bar, 100);
            }
        }
    });
}

}  // namespace
}  // namespace game
