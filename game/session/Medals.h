#pragma once
// Medals of a level from its times: bronze for finishing, silver and gold at or under their
// times, and the author medal for beating the autopilot's own time. Medals rank by their times,
// so a level whose gold is set under its author time ranks the author medal between silver and
// gold.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace game {

struct LevelDefinition;

enum class Medal { None, Bronze, Silver, Gold, Author };

// "bronze", "silver", "gold", "author" ("" for none), as stored.
const char* MedalId(Medal medal);
std::optional<Medal> MedalFromId(const std::string& id);
// The medal's name as the player reads it: "BRONZE", "SILVER", "GOLD", "AUTHOR".
const char* MedalLabel(Medal medal);
// The colour a medal is drawn in (a dim grey for none).
engine::Color MedalColor(Medal medal);

struct MedalTimes {
    float gold = 0;
    float silver = 0;
    float author = 0;
    static MedalTimes Of(const LevelDefinition& level);
};

struct MedalStep {
    Medal medal = Medal::Bronze;
    float seconds = 0;  // 0 for bronze: any finish
};

// The medals a winning time can earn, from the easiest (bronze) to the hardest.
std::vector<MedalStep> MedalLadder(const MedalTimes& times);
// Whether a winning time of `seconds` earns `step`.
bool Earns(const MedalStep& step, float seconds);
// The best medal a win in `seconds` earns.
Medal MedalFor(const MedalTimes& times, float seconds);
// The medal's place on the level's ladder: 0 none, 1 bronze, up to 4 for the hardest.
int MedalRank(const MedalTimes& times, Medal medal);
// The next medal above `medal` and its time, nothing at the top.
std::optional<MedalStep> NextMedal(const MedalTimes& times, Medal medal);

// A run's time as the player reads it: "17.28", past a minute "1:02.40".
std::string RunTime(float seconds);

}  // namespace game
