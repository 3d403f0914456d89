#include "app/Script.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"

namespace app {
namespace {

using engine::KeyCode;

bool KeyByName(const std::string& name, KeyCode& out) {
    static const std::pair<const char*, KeyCode> kNamed[] = {
        {"Space", KeyCode::Space},         {"Escape", KeyCode::Escape},
        {"Return", KeyCode::Return},       {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},             {"UpArrow", KeyCode::UpArrow},
        {"DownArrow", KeyCode::DownArrow}, {"LeftArrow", KeyCode::LeftArrow},
        {"RightArrow", KeyCode::RightArrow}, {"LeftShift", KeyCode::LeftShift},
        {"F11", KeyCode::F11},
    };
    for (auto& [n, k] : kNamed)
        if (name == n) {
            out = k;
            return true;
        }
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        out = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'A'));
        return true;
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        out = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
        return true;
    }
    return false;
}

}  // namespace

bool Script::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "the script " + path + " is a folder, not a file";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error);
}

bool Script::Parse(const std::string& text, std::string& error) {
    commands_.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Command c{};
        std::string verb;
        if (!(words >> c.frame)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            error = "line " + std::to_string(number) + ": expected a frame number";
            return false;
        }
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (c.frame < 0 || !(words >> verb)) return fail("expected a command");
        if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
            c.kind = verb == "tap" ? Kind::Tap : verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
            if (!(words >> c.position.x >> c.position.y)) return fail("expected x and y");
            if (!(words >> c.finger)) c.finger = 0;
            if (c.finger < 0 || c.finger > 9) return fail("finger must be 0 to 9");
        } else if (verb == "key") {
            std::string name, state;
            KeyCode key;
            if (!(words >> name >> state) || !KeyByName(name, key)) return fail("expected a key name");
            if (state != "down" && state != "up") return fail("expected down or up");
            c.kind = Kind::Key;
            c.key = static_cast<int>(key);
            c.down = state == "down";
        } else if (verb == "quit") {
            c.kind = Kind::Quit;
        } else {
            return fail("unknown command " + verb);
        }
        commands_.push_back(c);
    }
    return true;
}

bool Script::Apply(long long frame) const {
    using engine::Input;
    using engine::TouchPhase;
    bool quit = false;
    for (const Command& c : commands_) {
        if (c.frame != frame) continue;
        switch (c.kind) {
            case Kind::Tap: Input::SimulateTap(c.position, c.finger); break;
            case Kind::Down: Input::SimulateTouch(c.finger, c.position, TouchPhase::Began); break;
            case Kind::Move: Input::SimulateTouch(c.finger, c.position, TouchPhase::Moved); break;
            case Kind::Up: Input::SimulateTouch(c.finger, c.position, TouchPhase::Ended); break;
            case Kind::Key: Input::SimulateKey(static_cast<KeyCode>(c.key), c.down); break;
            case Kind::Quit: quit = true; break;
        }
    }
    return quit;
}

}  // namespace app
