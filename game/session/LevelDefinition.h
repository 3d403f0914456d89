#pragma once
// A level as authored in content/levels/*.json, parsed and checked but not yet built: plain
// values only, so the loader can be tested without a world and the play scene can keep every
// level in memory and build only the one it plays.
//
// Positions are in the level's space (the level root sits at the origin of `tfTrack`); angles
// are Euler degrees (Z, then X, then Y). The car starts at `spawn` facing +X.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"
#include "game/profile/GameMode.h"

namespace game {

struct LevelPose {
    engine::Vec3 position{0};
    engine::Vec3 rotation{0};            // Euler degrees
    std::optional<engine::Vec3> lookAt;  // when set, faces this point instead

    engine::Quat Rotation() const {
        if (lookAt && glm::length(*lookAt - position) > 1e-4f)
            return engine::math::LookRotation(glm::normalize(*lookAt - position));
        return engine::math::Euler(rotation.x, rotation.y, rotation.z);
    }
};

struct LevelSplinePoint {
    engine::Vec3 position{0};
    engine::Vec3 normal{0, 1, 0};  // road up; tilting it banks the road
    float size = 1;                // width factor of what is extruded along it
};

// The course kit's road pieces.
enum class LevelPieceKind { AsphaltWall, AsphaltSurface, Dot, Gutter, MetalRainbow, Tube };

struct LevelPiece {
    LevelPieceKind kind = LevelPieceKind::AsphaltWall;
    double from = 0;  // stretch of the spline, fractions of its length
    double to = 1;
    int count = 8;  // segments (colour bands)
    int rings = 6;  // tube only
    // Asphalt wall only: where the walls drop to (spline space); unset, a little under the
    // lowest point of the spline.
    std::optional<float> baseHeight;
    std::optional<engine::Color> colorA, colorB;  // override the piece's palette
};

struct LevelSpline {
    std::string name;
    std::vector<LevelSplinePoint> points;
    bool closed = false;
    std::vector<LevelPiece> pieces;
};

// Props and hazards.
enum class LevelPropKind {
    Block,        // static box (walls, pillars, scenery)
    Ramp,         // static box tilted up along +X in its own frame
    Platform,     // the course kit's metal platform (12 x 12, scaled by `size`)
    Breakable,    // a wall that shatters above `threshold`, `rows` x `columns` bricks
    Crates,       // a pile of loose fragments, `count` crates
    Meteorite,    // drops from `position` when the level starts
    Turbine,      // tower with blades turning at `speed` degrees per second
    Mine,         // blast trigger of `radius` and `power`
    Oscillating,  // a block bobbing on a spring (`k`, `mass`, `drag`) from `amplitude` above
    Shaking,      // a block that shakes for `duration` when the level starts
};

struct LevelProp {
    LevelPropKind kind = LevelPropKind::Block;
    std::string name;
    LevelPose pose;
    engine::Vec3 size{1};
    engine::Color color{0.8f, 0.8f, 0.8f};
    float threshold = 25;  // breakable: impact speed to break
    float wallMass = 0;    // breakable: 0 a fixed wall, otherwise a floating body this heavy
    int rows = 3, columns = 6;
    int count = 10;                                          // crates
    float mass = 30;                                         // crates, bricks, meteorite
    float speed = 30;                                        // turbine
    float radius = 5;                                        // mine, meteorite size
    float power = 10;                                        // mine
    float k = 300, springMass = 1, drag = 1, amplitude = 2;  // oscillating
    float duration = 1;                                      // shaking
    bool sleeping = false;                                   // obstacle: start asleep
};

// A box volume (finish triggers, out-of-zone volumes).
struct LevelVolume {
    std::string name;
    LevelPose pose;
    engine::Vec3 size{10};
};

struct LevelLanding {
    LevelPose pose;                           // the target platform's top centre
    float scale = 1;                          // the platform is radius 8 at scale 1
    engine::Vec3 winSize{12, 3, 12};          // the win volume, centred just above the top
    std::vector<engine::Color> effectColors;  // one particle effect per colour
};

struct LevelWaypoint {
    LevelPose from;
    LevelPose to;
    engine::Ease easePosition = engine::Ease::InOutCubic;
    engine::Ease easeRotation = engine::Ease::InOutCubic;
    float translateDuration = 4;
    float rotateDuration = 4;
    float endDelay = 0.5f;
};

// What the driver needs: the spline to follow and target speeds from a distance on.
struct LevelSpeedHint {
    float at = 0;         // distance along the route, units
    float speed = 20;     // target speed, units per second
    bool launch = false;  // a jump: hold full throttle and no steering from here
};

struct LevelAutopilot {
    std::string route;                  // name of the spline followed
    float lateralOffset = 0;            // steer this far right of the centre line
    float lookAhead = 8;                // at rest; grows with speed
    std::vector<LevelSpeedHint> hints;  // ordered by `at`
    float timeBudget = 60;              // seconds the win may take
};

struct LevelDefinition {
    std::string file;  // path it was read from (for messages)
    std::string id;    // e.g. "track_01"
    GameMode mode = GameMode::Track;
    int index = 0;  // zero-based within the mode
    std::string title;
    std::string idea;  // one line for the level table
    // Medal times in seconds from the moment the player gets the wheel to the landing:
    // gold under silver, and the autopilot's own time on the level (the "author" medal).
    float timeGold = 0;
    float timeSilver = 0;
    float timeAuthor = 0;

    engine::Vec3 spawn{0};
    float skyboxRotation = 0;
    engine::Vec3 sunRotation{50, 30, 0};
    engine::Color sunColor{1, 0.96f, 0.9f};
    float sunIntensity = 1.1f;
    float oceanHeight = -60;
    // How far under the sea a loose body (a knocked-off prop, a lost wheel) is given up: out of
    // sight below the water, it is taken out of the simulation rather than falling for ever.
    static constexpr float kLostDepth = 30;
    engine::Color oceanColor{0.1f, 0.35f, 0.55f};

    std::vector<LevelSpline> splines;
    std::vector<LevelProp> props;
    std::optional<LevelLanding> landing;
    std::vector<LevelVolume> finishes;
    std::vector<LevelVolume> outZones;
    std::vector<LevelWaypoint> intro;
    LevelAutopilot autopilot;

    const LevelSpline* FindSpline(const std::string& name) const;
};

}  // namespace game
