#pragma once
// Scripted taps, keys and interface verbs for end-to-end runs. One command per line. A line
// starts with the frame it runs at (counting from 0) or with `+N`: N frames after the command
// before it is done. Commands run in their order; a waiting verb holds the ones after it until
// it is satisfied, and fails the run when it is not within its time (default 1800 frames).
// Positions are in window pixels with the origin at the bottom-left.
//
//     30 tap 640 120           a tap (also: down, move, up with a finger: 61 down 100 200 1)
//     60 key UpArrow down      a key (names as in the key names: UpArrow, Space, W, Alpha1...)
//     +0 wait HomeScreen       until an object of that name is active
//     +0 gone PopupIntro       until no object of that name is active
//     +0 press PlayButton      until a button of that name (or showing that label) can be
//                              pressed, then tap its middle
//     +0 log Level completed   until a log line holds the text
//     +0 expect-log Saved      the log already holds the text (else the run fails)
//     +0 shot home.png         a screenshot (off screen or in a window; skipped headless)
//     +0 key-press ButtonPlay  move the keyboard focus with the arrow keys to that button,
//                              then press Return (pad-press: the d-pad and A)
//     +0 pad DPadRight down    a controller button (names as in the button names)
//     +0 car airborne          until the player car has no wheel on the ground (also:
//                              grounded, every attached wheel on the ground)
//     +0 car speed > 60        until a reading of the player car passes a value (> or <):
//                              speed (km/h along its nose), height (m above the origin),
//                              climb (vertical m/s), pitch (degrees, nose up), spin
//                              (degrees a second, nose turning up)
//     +10 quit
//     0 timeout 3000           later waits get 3000 frames
//     +0 quality 0             the graphics level (0 low, 1 medium, 2 high) from now on
//     +0 measure home 120      times the next 120 frames (the driver drained after each) and
//                              prints one line: mean, median and fastest ms, CPU ms of all
//                              threads, peak and current resident MB (for bench/)
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace app {

class Script {
  public:
    Script();
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Reads a script; false with `error` ("line 3: ...") when it cannot.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, std::string& error);

    enum class Step { Running, Quit, Failed };
    // Feeds the input of this frame; Quit when the script asks to quit, Failed (with
    // failure()) when a wait ran out.
    Step Apply(long long frame);
    const std::string& failure() const { return failure_; }
    bool finished() const { return next_ >= commands_.size(); }
    size_t size() const { return commands_.size(); }
    // Whether the script takes screenshots (the frames are then kept to be read back).
    bool takesShots() const;

    // Takes a screenshot into a file; set by the runner.
    std::function<void(const std::string&)> screenshot;
    // Waits until the GL driver has drawn everything asked of it; set by the runner.
    std::function<void()> finishFrame;
    // Where `measure` prints its line (stdout when unset).
    std::function<void(const std::string&)> report;

  private:
    enum class Kind {
        Tap,
        Down,
        Move,
        Up,
        Key,
        Pad,
        Quit,
        Wait,
        Gone,
        Press,
        FocusPress,
        Log,
        ExpectLog,
        Shot,
        Timeout,
        Quality,
        Measure,
        Car
    };
    struct Command {
        int line = 0;
        long long frame = 0;
        bool relative = false;
        Kind kind = Kind::Quit;
        engine::Vec2 position{0};
        int finger = 0;
        int key = 0;
        bool down = false;
        std::string text;
    };
    // True when the command is done this frame.
    bool Run(const Command& c);
    // One frame of a focus press: arrows (or the d-pad) towards the button, then Return (or A).
    bool FocusPress(const Command& c);
    // One frame of a measurement; true once its frames are timed and reported.
    bool Measure(const Command& c);

    std::vector<Command> commands_;
    size_t next_ = 0;
    long long readyAt_ = -1;  // frame the next command may run, once known
    long long waitingSince_ = -1;
    long long settleUntil_ = -1;
    long long timeout_ = 1800;
    std::string failure_;
    std::vector<std::string> log_;
    int listener_ = 0;
    // The focus press under way: the key held down now (released next frame), frames to wait.
    int heldInput_ = -1;
    int focusWait_ = 0;
    const void* lastFocus_ = nullptr;
    int lastWay_ = -1;
    int blockedWays_ = 0;
    // The measurement under way: frame times so far, the clocks at its last frame.
    std::vector<double> frameMs_;
    double lastWall_ = -1, firstCpu_ = 0;
};

}  // namespace app
