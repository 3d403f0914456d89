#pragma once
// Scripted taps and keys for end-to-end runs. One command per line, at a frame number
// (counting from 0); positions in window pixels with the origin at the bottom-left:
//
//     # open the garage, hold throttle for a second
//     30 tap 640 120
//     60 key UpArrow down
//     120 key UpArrow up
//     61 down 100 200 1        (finger 1 touches; also: move, up)
//     400 quit
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace app {

class Script {
public:
    // Reads a script; false with `error` ("line 3: ...") when it cannot.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, std::string& error);
    // Feeds the input of this frame; true when the script asks to quit.
    bool Apply(long long frame) const;
    size_t size() const { return commands_.size(); }

private:
    enum class Kind { Tap, Down, Move, Up, Key, Quit };
    struct Command {
        long long frame;
        Kind kind;
        engine::Vec2 position{0};
        int finger = 0;
        int key = 0;
        bool down = false;
    };
    std::vector<Command> commands_;
};

}  // namespace app
