/*
 * Exercises the services that work from files in the data folder: remote config read from
 * remote-config.json, and events and ad revenue written as JSON lines to analytics.jsonl. The
 * fixture gives each test a fresh folder and an engine harness. Publish writes the config file,
 * Fetch steps frames until the answer comes, and JournalLines reads back what was logged. The data
 * path is shared by the whole process, so the fixture clears it afterwards. Other tests here cover
 * reading config text as numbers, work posted to the main thread, timers and subscriptions.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/TestHarness.h"
#include "engine/log/FileRotation.h"
#include "engine/log/Log.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/LocalRemoteConfig.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "engine/sdk/Notification.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class LocalServicesTest : public ::testing::Test {
  protected:
    LocalServicesTest() {
        // The process id keeps test processes running side by side out of each other's folders.
        // Anything left under the same name is removed first.
        dir = fs::temp_directory_path() / ("velkaro_sdk_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Members are built before this body runs, so the harness already exists when the data
        // path is set.
        Application::dataPath = dir.string();
    }
    ~LocalServicesTest() override {
        // This runs before the harness member is destroyed, so the harness goes down with no data
        // path and no folder.
        Application::dataPath.clear();
        fs::remove_all(dir);
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk when this returns.
    void Publish(const std::string& text) { std::ofstream(dir / "remote-config.json") << text; }
    std::vector<nlohmann::json> JournalLines() {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics.jsonl");
        // parse throws on a broken line, so reading the journal also checks that its lines are
        // whole. A missing file gives an empty list.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // Fetches and runs frames until the answer arrives; returns the seconds it took.
    double Fetch(LocalRemoteConfig& config, FetchResult& result, double expiry = 0) {
        double start = h.engine().clock().realtimeSinceStartup;
        bool done = false;
        config.FetchAsync(expiry, [&](const FetchResult& r) {
            result = r;
            done = true;
        });
        // Gives up after 600 frames of 0.01 s, which is 6 s of engine time, so a lost answer fails
        // the check below and does not hang the run.
        for (int i = 0; i < 600 && !done; ++i) h.Frame(0.01);
        EXPECT_TRUE(done);
        return h.engine().clock().realtimeSinceStartup - start;
    }

    fs::path dir;
    Harness h;
};

TEST_F(LocalServicesTest, PublishedValuesArriveAfterTheDelayAndNeedActivation) {
    // The interval is 60 here and 30 in the defaults, so the value read shows which source is in
    // use.
    Publish(R"({"interstitialAds_Interval": 60, "taichi_Threshold": 0.05, "levelRateData": "1|2",
                "flag": true})");
    LocalRemoteConfig config(0.5);
    config.SetDefaultsAsync(
        {{"interstitialAds_Interval", int64_t{30}}, {"other", std::string("x")}});
    FetchResult result;
    double took = Fetch(config, result);
    // Frames are 0.01 s long, so the answer may come up to one frame after 0.5 s; the tolerance is
    // just above that.
    EXPECT_NEAR(took, 0.5, 0.011);  // the same frame every run
    EXPECT_TRUE(result.IsCompleted());
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(config.GetValue("interstitialAds_Interval").LongValue(), 30);  // not active yet

    EXPECT_TRUE(config.ActivateAsync());
    // The first call used up the fetched values, so there is nothing new to activate.
    EXPECT_FALSE(config.ActivateAsync());
    EXPECT_EQ(config.GetValue("interstitialAds_Interval").LongValue(), 60);
    EXPECT_EQ(config.GetValue("interstitialAds_Interval").Source(), ConfigValueSource::Remote);
    EXPECT_DOUBLE_EQ(config.GetValue("taichi_Threshold").DoubleValue(), 0.05);
    EXPECT_EQ(config.GetValue("levelRateData").StringValue(), "1|2");
    EXPECT_TRUE(config.GetValue("flag").BooleanValue());
    EXPECT_EQ(config.GetValue("other").StringValue(), "x");
    // Published values are laid over the defaults, not put in their place: a key missing from the
    // file keeps its default, and a key in neither is Static.
    EXPECT_EQ(config.GetValue("other").Source(), ConfigValueSource::Default);
    EXPECT_EQ(config.GetValue("absent").Source(), ConfigValueSource::Static);
}

TEST_F(LocalServicesTest, MissingFileFailsTheFetchAndMalformedFileFaultsIt) {
    struct Case {
        const char* text;  // null: nothing published
        FetchResult::Outcome outcome;
    };
    // Deeply nested or oversized text would exhaust the reader's stack or memory.
    const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Well-formed JSON that is 8 bytes over the limit, because the text around the padding adds 6
    // and 2. Its size is the one reason to refuse it.
    const std::string huge =
        "{\"a\":\"" + std::string(LocalRemoteConfig::kMaxFileBytes, 'x') + "\"}";
    // The length 15 is 7 + 1 + 7 and must be given, since a plain C string would end at the zero
    // byte. A reader stopping there would see a valid object and wrongly accept the file.
    const std::string nul("{\"a\":1}\0{\"a\":2}", 15);
    const Case cases[] = {
        {nullptr, FetchResult::Outcome::Completed},
        {"{\"interstitialAds_Interval\": ", FetchResult::Outcome::Faulted},
        {"[1, 2]", FetchResult::Outcome::Faulted},
        {"{\"a\":1} trailing", FetchResult::Outcome::Faulted},
        {deep.c_str(), FetchResult::Outcome::Faulted},
        {huge.c_str(), FetchResult::Outcome::Faulted},
        {nul.c_str(), FetchResult::Outcome::Faulted},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters so the huge texts do not fill the failure message.
        SCOPED_TRACE(c.text ? std::string(c.text).substr(0, 40) : "missing");
        fs::remove(dir / "remote-config.json");
        // Comparing the pointers picks out the zero-byte case, which has to be written from the
        // full string; rebuilding it from c.text would keep just the first 7 characters.
        if (c.text) Publish(c.text == nul.c_str() ? nul : std::string(c.text));
        LocalRemoteConfig config(0.2);
        config.SetDefaultsAsync({{"interstitialAds_Interval", int64_t{45}}});
        FetchResult result;
        Fetch(config, result);
        // The outcome and the status are separate: a missing file completes the fetch yet still
        // counts as a failure, while a bad file faults it.
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(config.Info().lastFetchFailureReason, FetchFailureReason::Error);
        // A failed fetch leaves nothing to activate, so the default of 45 stays in force.
        EXPECT_FALSE(config.ActivateAsync());
        EXPECT_EQ(config.GetValue("interstitialAds_Interval").LongValue(), 45);
    }
}

TEST_F(LocalServicesTest, YoungFetchAnswersFromCacheWithoutReadingAgain) {
    Publish(R"({"a": 1})");
    LocalRemoteConfig config(0.5);
    FetchResult result;
    Fetch(config, result);
    Publish(R"({"a": 2})");
    // A real read would take the 0.5 s delay, so an answer in under 0.05 s must come from the
    // cache.
    EXPECT_LT(Fetch(config, result, 3600), 0.05);  // within the expiry: no new read
    EXPECT_EQ(config.Info().lastFetchStatus, LastFetchStatus::Success);
    config.ActivateAsync();
    // The file says 2 by now; getting 1 proves it was not read again.
    EXPECT_EQ(config.GetValue("a").LongValue(), 1);
}

TEST(ConfigValue, ReadsTextAsEachType) {
    struct Case {
        const char* text;
        int64_t asLong;
        double asDouble;
    };
    // The whole text must be a number, apart from spaces around it: 12abc gives 0, not 12. Whole
    // numbers are cut, not rounded, so 2.9 reads as 2.
    const Case cases[] = {
        {"60", 60, 60}, {" -7 ", -7, -7}, {"2.9", 2, 2.9}, {"1e3", 1000, 1000},
        {"abc", 0, 0},  {"", 0, 0},       {"12abc", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ConfigValue v(c.text, ConfigValueSource::Remote);
        EXPECT_EQ(v.LongValue(), c.asLong);
        EXPECT_DOUBLE_EQ(v.DoubleValue(), c.asDouble);
    }
}

TEST_F(LocalServicesTest, JournalHoldsOneOrderedLinePerReport) {
    auto& analytics = Analytics::Get();
    // Starts at a value the test does not expect, so the check fails if the callback never runs.
    DependencyStatus status = DependencyStatus::UnavailableOther;
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    // The answer comes in a later frame, so some frames have to pass.
    h.Seconds(0.2);
    EXPECT_EQ(status, DependencyStatus::Available);

    analytics.LogEvent("level_status", {{"z_first", "a"}, {"count", 3}, {"value", 0.5}});
    analytics.LogEvent("start");
    analytics.SetUserProperty("unlock_level", "4");
    Attribution::Get().TrackAdRevenue({"src", 0.25, "USD", "net", "unit", "place"});

    auto lines = JournalLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "level_status");
    EXPECT_TRUE(lines[0]["time"].is_string());
    EXPECT_TRUE(lines[0]["realtime"].is_number());
    // Parsed JSON objects sort their keys, which would put count before z_first. The raw line is
    // read to see that parameters keep the order they were given in.
    std::ifstream in(dir / "analytics.jsonl");
    std::string first;
    std::getline(in, first);
    EXPECT_NE(first.find(R"("params":{"z_first":"a","count":3,"value":0.5})"), std::string::npos);
    EXPECT_TRUE(lines[1]["params"].empty());
    EXPECT_EQ(lines[2]["user_property"], "unlock_level");
    EXPECT_EQ(lines[2]["value"], "4");
    EXPECT_EQ(lines[3]["attribution"], "ad_revenue");
    EXPECT_EQ(lines[3]["revenue"], 0.25);
    EXPECT_EQ(lines[3]["unit"], "unit");
}

// The journal and the log are rotated at their size, keeping the newest few files of whole lines.
TEST_F(LocalServicesTest, JournalAndLogRotateAtTheirSize) {
    const std::string pad(1000, 'x');
    // The padding alone comes to about five times the size limit, which forces several rotations.
    const int lines = int(5 * FileRotation::kMaxBytes / pad.size());
    for (int i = 0; i < lines; ++i) AnalyticsJournal::Get().Write({{"n", i}, {"pad", pad}});
    std::string log = (dir / "velkaro.log").string();
    ASSERT_TRUE(Log::SetFile(log));
    // Keeps the padded lines out of the test output. The setting is global, so it is switched back
    // on after the loop.
    Log::SetConsole(false);
    for (int i = 0; i < lines; ++i) Log::Info(pad);
    Log::SetConsole(true);
    Log::SetFile("");
    for (std::string name : {std::string("analytics.jsonl"), std::string("velkaro.log")}) {
        std::string path = (dir / name).string();
        for (int n = 1; n <= FileRotation::kKeep; ++n)
            EXPECT_TRUE(fs::exists(path + "." + std::to_string(n))) << name << " " << n;
        // Older files carry the numbers 1 to kKeep; one more would mean the oldest is not being
        // dropped.
        EXPECT_FALSE(fs::exists(path + "." + std::to_string(FileRotation::kKeep + 1))) << name;
        // A file may pass the limit by its last line, which is somewhat longer than the padding,
        // so two paddings of slack are allowed.
        for (std::string p : {path, path + ".1"})
            EXPECT_LE(FileRotation::SizeOf(p), FileRotation::kMaxBytes + 2 * pad.size()) << p;
    }
    // The newest lines are in the current file, and every line of it is whole.
    auto journal = JournalLines();
    ASSERT_FALSE(journal.empty());
    // Counting starts at 0, so the last line written holds lines - 1.
    EXPECT_EQ(journal.back()["n"], lines - 1);
}

TEST(LocalAnalytics, WithoutADataFolderTheServiceIsUnavailable) {
    // Cleared before the harness is built, so the engine never sees a data folder in this test.
    Application::dataPath.clear();
    Harness h;
    LogCapture log;
    DependencyStatus status = DependencyStatus::Available;
    Analytics::Get().CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    h.Seconds(0.2);
    EXPECT_NE(status, DependencyStatus::Available);
    Analytics::Get().LogEvent("x");  // dropped quietly
    // The check and the dropped event together give one warning, so logging without a folder does
    // not flood the log.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

TEST(MainThreadDispatcher, RunsPostsFromOtherThreadsAndRealTimeTimersOnTheMainThread) {
    Harness h;
    auto& d = MainThreadDispatcher::Get();
    std::thread::id ranOn;
    // The thread is joined before the frame runs, so the post is surely waiting in the queue.
    // ranOn starts as the id of no thread and can match below only if the post ran here.
    std::thread([q = d.Queue(), &ranOn] {
        q->Post([&ranOn] { ranOn = std::this_thread::get_id(); });
    }).join();
    h.Frame();
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    // Stops scaled game time; the timers below must still fire, because they count real time.
    h.engine().clock().timeScale = 0;
    int fired = 0;
    d.After(1, [&] { ++fired; });
    // Adds 10 where the other timer adds 1, so a cancelled timer that ran anyway would show in the
    // total.
    auto cancelled = d.After(0.5, [&] { fired += 10; });
    d.Cancel(cancelled);
    // Stops just short of the 1 s timer; the next 0.1 s carries the time past it to 1.05.
    h.Seconds(0.95);
    EXPECT_EQ(fired, 0);
    h.Seconds(0.1);
    EXPECT_EQ(fired, 1);
}

TEST(MainThreadDispatcher, ATimerCancelledByOneDueInTheSameFrameDoesNotRun) {
    Harness h;
    auto& d = MainThreadDispatcher::Get();
    std::vector<int> ran;
    // Declared ahead of the first timer because its callback captures it by reference. The id is
    // filled in below, before any frame runs.
    MainThreadDispatcher::TimerId second = 0;
    d.After(0.1, [&] {
        ran.push_back(1);
        d.Cancel(second);
    });
    second = d.After(0.2, [&] { ran.push_back(2); });
    d.After(0.3, [&] { ran.push_back(3); });
    h.Frame(0.5);  // all three fall due in one frame
    // Timers run in order of their due time, and the first cancels the second before its turn. A
    // dispatcher that fixed the list of due callbacks at the start of the frame would also run 2.
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(d.PendingTimers(), 0u);
}

TEST(Notification, SubscriptionsEndWithTheirOwners) {
    Notification<int> n;
    int a = 0, b = 0;
    // The returned object keeps the subscription alive, so it has to be held for as long as the
    // handler should be called.
    Subscription keep = n.Subscribe([&](int v) { a += v; });
    {
        Subscription gone = n.Subscribe([&](int v) { b += v; });
        n.Raise(1);
    }
    n.Raise(2);
    // The outer handler got both values, 1 + 2 = 3. The inner one got 1 and ended with its block,
    // before 2 was raised.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(n.SubscriberCount(), 1u);
}

}  // namespace
}  // namespace engine
