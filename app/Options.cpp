/*
 * Turns the command line into an Options value, or into one error message. ParseOptions walks the
 * arguments once from left to right, taking the following argument as the value where an option
 * needs one, and checks each number and fixed choice on the spot, so the first mistake ends the
 * parse. File and scene names are only stored here; whether they exist is found out by the code
 * that uses them.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>

#include "engine/sdk/SimulatedAdNetwork.h"

namespace app {
namespace {

// Takes the whole string or fails: "12" passes, while "", "12x", " 12" and "+12" do not. A number
// too large for long long fails too, through ec.
bool ParseLong(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Like ParseLong, wants the whole string used up. The empty string needs its own test: strtod
// would stop at its start, which is also its end, and it would pass as 0. strtod accepts "nan" and
// "inf", so callers must check the range.
bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

}  // namespace

// The ranges and defaults quoted here are plain text, not taken from the checks in ParseOptions or
// from kMaxWindowSide, so a change to a limit has to be made in both places.
std::string Usage() {
    return "usage: velkaro [options]\n"
           "  --help                 show this text\n"
           "  --version              print the version\n"
           "  --headless             no window, no sound (logic only)\n"
           "  --data-dir DIR         profile store, logs, analytics, remote configuration\n"
           "                         (default $XDG_DATA_HOME/velkaro)\n"
           "  --frames N             quit cleanly after N frames\n"
           "  --fixed-dt S           advance the clock by S seconds per frame\n"
           "  --log-level LEVEL      info, warning or error\n"
           "  --scene NAME           start in a scene: menu, play, gallery, sandbox, courses,\n"
           "                         levels, garage, cars, capture (authoring: thumbnail "
           "capture),\n"
           "                         customize, customize-paint, customize-decal, "
           "customize-wheels,\n"
           "                         screen-win, screen-pause, screen-hud (and the other screens)\n"
           "  --screenshot FILE      write the last frame as PNG on exit\n"
           "  --record-audio FILE    record the sound in game time (headless too) and write it\n"
           "                         as a WAV on exit, with FILE.cues.txt: every clip started\n"
           "  --size WxH             window size in pixels, 64 to 8192 a side\n"
           "  --level MODE:N         start level N (from 1) of track (1-15) or ramp (1-5)\n"
           "  --quality LEVEL        low, medium or high: the graphics level to start on\n"
           "                         (a level chosen in the settings still wins)\n"
           "  --autopilot            the car drives itself\n"
           "  --autopilot-variant SPEED,SHIFT\n"
           "                         the autopilot's speeds times SPEED (0.5-2), its line SHIFT\n"
           "                         metres to the right (-5..5), for measuring levels\n"
           "  --replay FILE          play a recorded run again (headless: print its result)\n"
           "  --script FILE          scripted taps and keys\n"
           "  --ads KEY=VALUE        use the simulated ad network: fill=0..1, delay=S,\n"
           "                         fail=0..1, revenue=USD per impression, seed=N\n"
           "                         (repeatable); without it there is no ad network\n";
}

// Expects `error` to be empty on entry, because some branches below write their own message only
// when none is there yet. A repeated option overwrites its earlier value, except --ads, which
// collects. --help and --version do not end the parse: a bad option after them still fails.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop's own step then passes over it. The next argument
        // is taken whatever it looks like: "--scene --headless" asks for a scene named
        // "--headless". `a` still refers to the option, which keeps the message right.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "missing value for " + a;
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--autopilot")
            o.autopilot = true;
        else if (a == "--autopilot-variant") {
            if (!value(v)) return std::nullopt;
            size_t comma = v.find(',');
            double speed = 0, shift = 0;
            // For "1.2,-0.5" the comma is at 3 and the halves give 1.2 and -0.5. The ranges are
            // written as !(inside) because every comparison with NaN is false, so "nan" is turned
            // away as well.
            if (comma == std::string::npos || !ParseDouble(v.substr(0, comma), speed) ||
                !ParseDouble(v.substr(comma + 1), shift) || !(speed >= 0.5 && speed <= 2) ||
                !(shift >= -5 && shift <= 5))
                return error = "bad --autopilot-variant value: " + v, std::nullopt;
            o.autopilotSpeed = static_cast<float>(speed);
            o.autopilotShift = static_cast<float>(shift);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) return error = "empty --data-dir", std::nullopt;
        } else if (a == "--frames") {
            // Zero is accepted and makes the run end before its first frame.
            if (!value(v) || !ParseLong(v, o.frames) || o.frames < 0) {
                // A missing value has already set its own message, which must not be replaced by
                // this one.
                if (error.empty()) error = "bad --frames value: " + v;
                return std::nullopt;
            }
        } else if (a == "--fixed-dt") {
            if (!value(v) || !ParseDouble(v, o.fixedDt) || !(o.fixedDt > 0) || o.fixedDt > 1) {
                if (error.empty()) error = "bad --fixed-dt value: " + v;
                return std::nullopt;
            }
        } else if (a == "--log-level") {
            if (!value(o.logLevel)) return std::nullopt;
            if (o.logLevel != "info" && o.logLevel != "warning" && o.logLevel != "error")
                return error = "bad --log-level value: " + o.logLevel, std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--level") {
            if (!value(v)) return std::nullopt;
            size_t colon = v.find(':');
            // Without a colon substr takes the whole string; the test for npos comes first below,
            // so colon + 1 is never used then.
            std::string mode = v.substr(0, colon);
            long long n = 0;
            // A limit of 0 marks an unknown mode. "ramp:3" has limit 5 and ends as levelMode 1,
            // levelIndex 2, since the player counts from 1 and the index from 0; "ramp:6" is
            // refused.
            int limit = mode == "track" ? 15 : mode == "ramp" ? 5 : 0;
            if (colon == std::string::npos || limit == 0 || !ParseLong(v.substr(colon + 1), n) ||
                n < 1 || n > limit)
                return error = "bad --level value: " + v, std::nullopt;
            o.levelMode = mode == "ramp" ? 1 : 0;
            o.levelIndex = static_cast<int>(n - 1);
        } else if (a == "--quality") {
            if (!value(v)) return std::nullopt;
            // Here -1 means an unknown word and is refused at once, so the -1 that stands for the
            // renderer's own level can only come from leaving the option out.
            o.quality = v == "low" ? 0 : v == "medium" ? 1 : v == "high" ? 2 : -1;
            if (o.quality < 0) return error = "bad --quality value: " + v, std::nullopt;
        } else if (a == "--record-audio") {
            if (!value(o.recordAudio)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(o.replay)) return std::nullopt;
            if (o.replay.empty()) return error = "empty --replay", std::nullopt;
        } else if (a == "--ads") {
            if (!value(v)) return std::nullopt;
            o.ads.push_back(v);
            // Each setting is parsed by itself into a throwaway value, just to report a mistake
            // now. The texts are what is kept, in the order given, and the network's real settings
            // are parsed from all of them together later.
            engine::AdNetworkSettings check;
            if (!engine::ParseAdNetworkSettings({v}, check, error)) return std::nullopt;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            size_t x = v.find('x');
            long long w = 0, h = 0;
            // "1280x720" splits at index 4 into 1280 and 720. Both sides are held to 64 to
            // kMaxWindowSide before the casts, so they fit an int.
            if (x == std::string::npos || !ParseLong(v.substr(0, x), w) ||
                !ParseLong(v.substr(x + 1), h) || w < 64 || h < 64 || w > kMaxWindowSide ||
                h > kMaxWindowSide)
                return error = "bad --size value: " + v, std::nullopt;
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
            o.sizeGiven = true;
        } else {
            error = "unknown option: " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
