/*
 * Plays a text script into the running game and checks what comes of it. Load and Parse turn the
 * lines into a list of commands, and Apply, called once a frame, works through the list strictly
 * in order, holding at a command until its frame has come and Run reports it done. Taps and keys
 * go in through the simulated side of Input, while waits look at the world, the player car or the
 * log lines collected since the Script was made. Measure and FocusPress spread one command over
 * many frames and keep their progress in members between calls.
 */
#include "app/Script.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/JsonReader.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "engine/vehicle/VehicleSystem.h"
#include "game/ui/FocusNavigator.h"

namespace app {
namespace {

using engine::KeyCode;

// Returns what is left of the line after the verb, so names and texts may hold spaces: "press
// Play Again" gives "Play Again". The carriage return is trimmed at the end for scripts saved with
// Windows line endings.
std::string Rest(std::istringstream& words) {
    std::string rest;
    std::getline(words, rest);
    size_t start = rest.find_first_not_of(" \t");
    size_t end = rest.find_last_not_of(" \t\r");
    return start == std::string::npos ? "" : rest.substr(start, end - start + 1);
}

// A button that a tap would reach now, by its object's name or else by the label it shows.
engine::Button* PressableButton(const std::string& name) {
    // Without an engine there is nothing to find; the command then just keeps waiting.
    auto* current = engine::Engine::TryCurrent();
    if (!current) return nullptr;
    std::vector<engine::Button*> buttons = current->world().FindAll<engine::Button>();
    for (engine::Button* b : buttons)
        if (b->gameObject().name == name && b->IsInteractable()) return b;
    // Labels are tried only after every object name has failed, so a button named "Play" wins over
    // another one that merely shows "Play". Both must match exactly.
    for (engine::Button* b : buttons) {
        if (!b->IsInteractable()) continue;
        for (engine::Text* t : b->gameObject().GetComponentsInChildren<engine::Text>())
            if (t->text == name) return b;
    }
    return nullptr;
}

// False also when no such object exists, so `gone` is met by an object that was destroyed or never
// made, and `wait` holds until it is both present and active.
bool ObjectActive(const std::string& name) {
    auto* current = engine::Engine::TryCurrent();
    if (!current) return false;
    engine::GameObject* o = current->world().FindObject(name);
    return o && o->activeInHierarchy();
}

// Null until the engine, its vehicle system and a player car all exist, which the `car` verb
// treats as not there yet.
engine::CarController* PlayerCar() {
    auto* current = engine::Engine::TryCurrent();
    auto* vehicles = current ? current->FindSystem<engine::VehicleSystem>() : nullptr;
    return vehicles ? vehicles->playerCar() : nullptr;
}

// A reading of the player car for the `car` verb (see Script.h).
float CarReading(const engine::CarController& car, const std::string& quantity) {
    // The car must have a rigidbody; Run checks that before calling. Parse lets only known
    // quantities through, so whatever is not matched below is "pitch".
    engine::Rigidbody& body = car.body();
    if (quantity == "speed") return car.speedKmh();
    if (quantity == "height") return body.position().y;
    if (quantity == "climb") return body.velocity().y;
    // The angular velocity is projected on the car's own sideways axis. A positive turn about +x
    // carries the nose, +z, downwards, hence the minus sign.
    if (quantity == "spin")  // how fast the nose turns up (degrees a second; down below 0)
        return -glm::degrees(
            glm::dot(body.angularVelocity(), body.rotation() * engine::Vec3(1, 0, 0)));
    // pitch: the nose's angle above the horizontal
    engine::Vec3 nose = body.rotation() * engine::Vec3(0, 0, 1);
    // The nose is a unit vector, so its y is the sine of the angle: 0.5 gives 30 degrees. Rounding
    // can push y just past 1, where asin would return NaN, so it is clamped.
    return glm::degrees(std::asin(std::clamp(nose.y, -1.0f, 1.0f)));
}

// Only differences between two readings mean anything. The steady clock is used because it does
// not jump when the system time is set.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// CPU time of every thread of the process: the software rasteriser's threads included.
double CpuSeconds() {
    // Several busy threads add up, so this can advance faster than WallSeconds.
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Peak and current resident size in MB, from the kernel's account of this process.
std::pair<double, double> ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    double peak = 0, now = 0;
    while (std::getline(status, line)) {
        // The kernel writes these in kB: "VmRSS: 204800 kB" gives 200. The 6 skips the tag, and
        // atof passes over the blanks and stops before the unit. A value that is not found stays
        // 0.
        if (line.rfind("VmHWM:", 0) == 0) peak = std::atof(line.c_str() + 6) / 1024;
        if (line.rfind("VmRSS:", 0) == 0) now = std::atof(line.c_str() + 6) / 1024;
    }
    return {peak, now};
}

}  // namespace

Script::Script() {
    // The listener holds `this`, so the Script must stay at one address while it is registered,
    // and the destructor has to remove it before log_ goes away.
    listener_ = engine::Log::AddListener(
        [this](engine::LogLevel, const std::string& line) { log_.push_back(line); });
}

Script::~Script() {
    engine::Log::RemoveListener(listener_);
}

bool Script::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    // A folder gets a message of its own instead of whatever reading it as a file would report.
    if (std::filesystem::is_directory(path, ec)) {
        error = "the script " + path + " is a folder, not a file";
        return false;
    }
    std::string text, why;
    if (!engine::data::ReadFileText(path, engine::data::caps::kScript, text, why)) {
        error = "cannot read the script " + path + " (" + why + ")";
        return false;
    }
    return Parse(text, error);
}

// Loading starts the playback over: position, waits and the timeout of 1800 frames (30 seconds at
// 60 a second) are all reset. Each line is "FRAME VERB ..." or "+FRAME VERB ...", and the first
// bad one stops the parse with its line number.
bool Script::Parse(const std::string& text, std::string& error) {
    commands_.clear();
    next_ = 0;
    readyAt_ = waitingSince_ = settleUntil_ = -1;
    timeout_ = 1800;
    failure_.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // A "#" starts a comment anywhere in the line, even inside a name or text, so neither can
        // contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        // The verbs share a few fields. key holds a key, a controller button, a quality level or a
        // frame count; down holds pressed, controller rather than keys, airborne, or ">";
        // position.x is also the number a `car` reading is compared with.
        Command c{};
        c.line = number;
        std::string when, verb;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        // Blank and comment lines are skipped but have been counted, so messages give the line as
        // an editor shows it.
        if (!(words >> when)) continue;
        c.relative = when[0] == '+';
        try {
            size_t used = 0;
            c.frame = std::stoll(when.substr(c.relative ? 1 : 0), &used);
            // stoll stops at the first character it cannot use, so the length is compared: "+30"
            // uses 2 characters plus the sign, which makes 3 and passes, while "30x" uses 2 of 3
            // and fails. The throw joins stoll's own exceptions for no number or one too large.
            if (used + (c.relative ? 1 : 0) != when.size()) throw std::invalid_argument(when);
        } catch (const std::exception&) {
            return fail("expected a frame number");
        }
        if (c.frame < 0 || !(words >> verb)) return fail("expected a command");
        if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
            c.kind = verb == "tap"    ? Kind::Tap
                     : verb == "down" ? Kind::Down
                     : verb == "move" ? Kind::Move
                                      : Kind::Up;
            if (!(words >> c.position.x >> c.position.y)) return fail("expected x and y");
            // The finger is optional and defaults to 0.
            if (!(words >> c.finger)) c.finger = 0;
            if (c.finger < 0 || c.finger > 9) return fail("finger must be 0 to 9");
        } else if (verb == "key") {
            std::string name, state;
            if (!(words >> name >> state)) return fail("expected a key name");
            auto key = engine::KeyFromId(name);
            if (!key || *key == KeyCode::None) return fail("expected a key name");
            if (state != "down" && state != "up") return fail("expected down or up");
            c.kind = Kind::Key;
            c.key = static_cast<int>(*key);
            c.down = state == "down";
        } else if (verb == "pad") {
            std::string name, state;
            if (!(words >> name >> state)) return fail("expected a controller button");
            auto button = engine::ButtonFromId(name);
            if (!button) return fail("expected a controller button");
            if (state != "down" && state != "up") return fail("expected down or up");
            c.kind = Kind::Pad;
            c.key = static_cast<int>(*button);
            c.down = state == "down";
        } else if (verb == "key-press" || verb == "pad-press") {
            c.kind = Kind::FocusPress;
            c.down = verb == "pad-press";  // the controller's buttons, not the keys
            c.text = Rest(words);
            if (c.text.empty()) return fail("expected a name after " + verb);
        } else if (verb == "quit") {
            c.kind = Kind::Quit;
        } else if (verb == "wait" || verb == "gone" || verb == "press" || verb == "log" ||
                   verb == "expect-log" || verb == "shot") {
            c.kind = verb == "wait"    ? Kind::Wait
                     : verb == "gone"  ? Kind::Gone
                     : verb == "press" ? Kind::Press
                     : verb == "log"   ? Kind::Log
                     : verb == "shot"  ? Kind::Shot
                                       : Kind::ExpectLog;
            c.text = Rest(words);
            if (c.text.empty()) return fail("expected a name or text after " + verb);
        } else if (verb == "car") {
            c.kind = Kind::Car;
            std::string op;
            if (!(words >> c.text)) return fail("expected what of the car to wait for");
            if (c.text == "airborne" || c.text == "grounded") {
                c.down = c.text == "airborne";
            } else if (c.text == "speed" || c.text == "height" || c.text == "climb" ||
                       c.text == "pitch" || c.text == "spin") {
                // The operator is read as a word of its own, so it needs spaces around it: "car
                // speed > 50".
                if (!(words >> op >> c.position.x) || (op != ">" && op != "<"))
                    return fail("expected > or < and a number after car " + c.text);
                c.down = op == ">";
            } else {
                return fail("unknown car reading " + c.text);
            }
        } else if (verb == "quality") {
            c.kind = Kind::Quality;
            if (!(words >> c.key) || c.key < 0 || c.key > 2) return fail("expected 0, 1 or 2");
        } else if (verb == "measure") {
            c.kind = Kind::Measure;
            long long frames = 0;
            if (!(words >> c.text >> frames) || frames <= 0 || frames > 100000)
                return fail("expected a name and a number of frames");
            c.key = static_cast<int>(frames);
        } else if (verb == "timeout") {
            c.kind = Kind::Timeout;
            long long frames = 0;
            if (!(words >> frames) || frames <= 0) return fail("expected a number of frames");
            c.key = static_cast<int>(frames);
        } else {
            return fail("unknown command " + verb);
        }
        commands_.push_back(c);
    }
    return true;
}

// Runner asks this before the first frame, because the platform has to be told in advance to keep
// copies of the frames.
bool Script::takesShots() const {
    return std::any_of(commands_.begin(), commands_.end(),
                       [](const Command& c) { return c.kind == Kind::Shot; });
}

// Does one command, or one frame's share of it. True means finished; false means call again next
// frame, which is how waiting works, so a branch that returns false must be fit to run repeatedly.
bool Script::Run(const Command& c) {
    using engine::Input;
    using engine::TouchPhase;
    switch (c.kind) {
        case Kind::Tap:
            Input::SimulateTap(c.position, c.finger);
            return true;
        case Kind::Down:
            Input::SimulateTouch(c.finger, c.position, TouchPhase::Began);
            return true;
        case Kind::Move:
            Input::SimulateTouch(c.finger, c.position, TouchPhase::Moved);
            return true;
        case Kind::Up:
            Input::SimulateTouch(c.finger, c.position, TouchPhase::Ended);
            return true;
        case Kind::Key:
            Input::SimulateKey(static_cast<KeyCode>(c.key), c.down);
            return true;
        case Kind::Pad:
            Input::SimulateGamepadConnected(true);
            Input::SimulateGamepadButton(static_cast<engine::GamepadButton>(c.key), c.down);
            return true;
        case Kind::FocusPress:
            return FocusPress(c);
        case Kind::Quit:
            return true;
        case Kind::Timeout:
            // Holds for the commands that follow, until another `timeout` changes it.
            timeout_ = c.key;
            return true;
        case Kind::Wait:
            return ObjectActive(c.text);
        case Kind::Gone:
            return !ObjectActive(c.text);
        case Kind::Press: {
            engine::Button* b = PressableButton(c.text);
            if (!b) return false;
            auto* rect = b->GetComponent<engine::RectTransform>();
            // A button with a size on screen is tapped at its centre, so the press travels through
            // Input like a finger's.
            if (rect && rect->ScreenBounds().width > 0)
                Input::SimulateTap(rect->ScreenBounds().center());
            else
                b->Press();  // not laid out (no canvas): press it as a tap would
            engine::Log::Info("Script pressed " + c.text);
            return true;
        }
        case Kind::Log:
        case Kind::ExpectLog:
            // Searches everything logged since the Script was made, so a line that came before
            // this command counts too. The two verbs differ only in Apply: `log` waits for the
            // line, `expect-log` fails at the first miss.
            for (const std::string& line : log_)
                if (line.find(c.text) != std::string::npos) return true;
            return false;
        case Kind::Shot:
            if (screenshot) screenshot(c.text);
            return true;
        case Kind::Quality:
            engine::QualitySettings::SetQualityLevel(c.key);
            return true;
        case Kind::Measure:
            return Measure(c);
        case Kind::Car: {
            engine::CarController* car = PlayerCar();
            // No car yet is not an error: the command waits for one until the timeout.
            if (!car || !car->rigidbody()) return false;
            if (c.text == "airborne") return !car->AnyWheelGrounded();
            // Every wheel still attached must touch, so a car that has lost one of four needs
            // three. With only some of them down, the car is neither grounded nor airborne.
            if (c.text == "grounded")
                return car->AttachedWheelCount() > 0 &&
                       car->GroundedWheelCount() == car->AttachedWheelCount();
            float value = CarReading(*car, c.text);
            return c.down ? value > c.position.x : value < c.position.x;
        }
    }
    return true;
}

// Called once a frame, it times the gap between one call and the next. The first call only sets
// the start, so 60 frames take 61 calls. Runner's wait for the target frame rate falls inside the
// gap unless --fixed-dt is given.
bool Script::Measure(const Command& c) {
    // Drawing still under way is finished first, so that its time counts in the frame it belongs
    // to.
    if (finishFrame) finishFrame();
    double now = WallSeconds();
    if (lastWall_ < 0) {
        frameMs_.clear();
        firstCpu_ = CpuSeconds();
    } else {
        frameMs_.push_back((now - lastWall_) * 1000);
    }
    lastWall_ = now;
    if (int(frameMs_.size()) < c.key) return false;
    // CPU time is taken over the whole stretch and divided by the frames, giving an average per
    // frame for all threads together.
    double cpuMs = (CpuSeconds() - firstCpu_) * 1000 / double(frameMs_.size());
    double mean = 0;
    for (double ms : frameMs_) mean += ms;
    mean /= double(frameMs_.size());
    // Sorted, the front is the fastest frame and the middle the median; with 60 frames that is
    // index 30, the upper of the two middle ones.
    std::sort(frameMs_.begin(), frameMs_.end());
    auto [peak, resident] = ResidentMb();
    char line[256];
    std::snprintf(line, sizeof line,
                  "measure %s: quality %d, %d frames, mean %.2f ms, median %.2f ms, fastest "
                  "%.2f ms, cpu %.2f ms, peak %.0f MB, resident %.0f MB",
                  c.text.c_str(), engine::QualitySettings::GetQualityLevel(), c.key, mean,
                  frameMs_[frameMs_.size() / 2], frameMs_.front(), cpuMs, peak, resident);
    if (report)
        report(line);
    else
        std::printf("%s\n", line), std::fflush(stdout);
    // A negative time marks that no measurement is running, so the next `measure` starts afresh,
    // clearing the old samples.
    lastWall_ = -1;
    return true;
}

// Reaches a button as a player without a pointer would: one arrow at a time until it has the
// focus, then a confirm. Each call does one step. An input goes down in one call and up in the
// next, then two calls pass for the focus to settle, so the arrows come four frames apart.
bool Script::FocusPress(const Command& c) {
    using engine::GamepadButton;
    using engine::Input;
    const bool pad = c.down;
    auto send = [pad](int input, bool down) {
        if (pad) {
            Input::SimulateGamepadConnected(true);
            Input::SimulateGamepadButton(static_cast<GamepadButton>(input), down);
        } else {
            Input::SimulateKey(static_cast<KeyCode>(input), down);
        }
    };
    if (heldInput_ >= 0) {  // a press lasts one frame
        // The low 16 bits are the key or button and bit 16 marks the confirming press, so an input
        // number must fit 16 bits. A confirm with input 13 is stored as 65549 and comes apart
        // again as 13 and 1. Minus 1 means nothing is held.
        send(heldInput_ & 0xffff, false);
        bool confirmed = heldInput_ >> 16;
        heldInput_ = -1;
        focusWait_ = 2;
        if (confirmed) {
            // The search state is cleared here so that the next such command does not inherit this
            // one's blocked arrows.
            lastFocus_ = nullptr;
            lastWay_ = -1;
            blockedWays_ = 0;
            engine::Log::Info("Script pressed " + c.text + " by " + (pad ? "controller" : "keys"));
            return true;
        }
        return false;
    }
    if (focusWait_ > 0) {
        --focusWait_;
        return false;
    }
    std::vector<engine::Button*> among = game::FocusNavigator::Reachable();
    engine::Button* target = nullptr;
    // The first button with that object name is the target; a label counts only if no name
    // matched.
    for (engine::Button* b : among)
        if (b->gameObject().name == c.text) target = target ? target : b;
    for (engine::Button* b : among)
        for (engine::Text* t : b->gameObject().GetComponentsInChildren<engine::Text>())
            if (!target && t->text == c.text) target = b;
    // The button may not be on screen yet, so nothing is sent and the search is repeated next
    // frame, up to the timeout.
    if (!target) return false;
    engine::Button* focused = game::FocusNavigator::Get().focused();
    auto press = [&](int input, bool confirm) {
        send(input, true);
        heldInput_ = input | (confirm ? 1 << 16 : 0);
    };
    if (focused == target) {
        press(pad ? static_cast<int>(GamepadButton::South) : static_cast<int>(KeyCode::Return),
              true);
        return false;
    }
    // The arrow whose move lands on the button, else the one that gets nearest to it.
    struct Way {
        engine::Vec2 direction;
        KeyCode key;
        GamepadButton button;
    };
    const Way ways[] = {{{1, 0}, KeyCode::RightArrow, GamepadButton::DPadRight},
                        {{-1, 0}, KeyCode::LeftArrow, GamepadButton::DPadLeft},
                        {{0, 1}, KeyCode::UpArrow, GamepadButton::DPadUp},
                        {{0, -1}, KeyCode::DownArrow, GamepadButton::DPadDown}};
    auto centre = [](engine::Button* b) {
        auto* r = b->GetComponent<engine::RectTransform>();
        return r ? r->ScreenBounds().center() : engine::Vec2(0);
    };
    // A way that left the focus where it was is taken by the screen (the garage's left and
    // right choose the car): try the others.
    if (focused != lastFocus_)
        blockedWays_ = 0;
    else if (lastWay_ >= 0)
        blockedWays_ |= 1 << lastWay_;
    lastFocus_ = focused;
    // Down is the fallback, pressed when nothing has the focus yet or no open arrow leads to a
    // button.
    const Way* best = &ways[3];
    float bestDistance = 1e30f;
    if (focused) {
        for (const Way& w : ways) {
            if (blockedWays_ & (1 << (&w - ways))) continue;
            engine::Button* next = game::FocusNavigator::Next(focused, w.direction, among);
            if (!next) continue;
            // Landing on the target scores -1, below any real distance, so it always wins.
            // Otherwise the nearest landing wins: 120 away beats 300. Only one move is looked at,
            // and the choice is made anew after each.
            float d = next == target ? -1 : glm::distance(centre(next), centre(target));
            if (d < bestDistance) bestDistance = d, best = &w;
        }
    }
    // An arrow pressed with no focus is not remembered, since it only served to get a focus and
    // must not be counted as blocked.
    lastWay_ = focused ? static_cast<int>(best - ways) : -1;
    press(pad ? static_cast<int>(best->button) : static_cast<int>(best->key), false);
    return false;
}

// Runs as many commands as are ready in this frame, in script order; one that is not ready holds
// back all that follow. After the last command it keeps returning Running and the game plays on.
Script::Step Script::Apply(long long frame) {
    while (next_ < commands_.size()) {
        const Command& c = commands_[next_];
        // A "+N" counts from the frame in which the command before it finished, and is fixed once.
        // After a wait that ends in frame 240, "+10" means 250. A plain number already past runs
        // at once.
        if (readyAt_ < 0) readyAt_ = c.relative ? frame + c.frame : c.frame;
        // A tap in frame 100 sets settleUntil_ to 102, so a next command meant for 101 still runs
        // in 102.
        if (frame < readyAt_ || frame < settleUntil_) return Step::Running;
        if (waitingSince_ < 0) waitingSince_ = frame;
        if (!Run(c)) {
            // `measure` has no timeout, because returning false for many frames is its normal
            // course. The others count from waitingSince_, the first frame they were tried, not
            // from when they became next in line.
            if (c.kind == Kind::ExpectLog ||
                (c.kind != Kind::Measure && frame - waitingSince_ >= timeout_)) {
                failure_ = "line " + std::to_string(c.line) + ": " +
                           (c.kind == Kind::ExpectLog ? "the log does not hold \"" + c.text + "\""
                            : c.kind == Kind::Press   ? "no button \"" + c.text + "\" to press"
                            : c.kind == Kind::Wait    ? "\"" + c.text + "\" never showed"
                            : c.kind == Kind::Gone    ? "\"" + c.text + "\" never went away"
                            : c.kind == Kind::Car     ? "the car never got to " + c.text
                                                      : "no log line \"" + c.text + "\"") +
                           " after " + std::to_string(frame - waitingSince_) + " frames";
                return Step::Failed;
            }
            return Step::Running;
        }
        // `c` still refers to the finished command after this; the sentinels are reset so that the
        // next one works out its own start and wait.
        ++next_;
        readyAt_ = -1;
        waitingSince_ = -1;
        if (c.kind == Kind::Quit) return Step::Quit;
        // A tap or press takes its effect over the next two frames (finger down, then up):
        // what comes after it waits for them.
        if (c.kind == Kind::Tap || c.kind == Kind::Press) settleUntil_ = frame + 2;
    }
    return Step::Running;
}

}  // namespace app
