/*
 * Turns a level's times into a ladder of medals and answers from it which medal a run earns, how
 * medals rank and which comes next. Each of these questions rebuilds the ladder through
 * MedalLadder, so the answers share one order, and the enum's own order plays no part. The ids are
 * the stored form of a medal; labels, colours and RunTime serve the display.
 */
#include "game/session/Medals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/session/LevelDefinition.h"

namespace game {

const char* MedalId(Medal medal) {
    switch (medal) {
        case Medal::Bronze:
            return "bronze";
        case Medal::Silver:
            return "silver";
        case Medal::Gold:
            return "gold";
        case Medal::Author:
            return "author";
        case Medal::None:
            break;
    }
    return "";
}

// Compares the id with what MedalId gives for each medal, so "" reads as None while unknown text
// gives nullopt. A medal missing from this list could be written but not read back.
std::optional<Medal> MedalFromId(const std::string& id) {
    for (Medal m : {Medal::None, Medal::Bronze, Medal::Silver, Medal::Gold, Medal::Author})
        if (id == MedalId(m)) return m;
    return std::nullopt;
}

const char* MedalLabel(Medal medal) {
    switch (medal) {
        case Medal::Bronze:
            return "BRONZE";
        case Medal::Silver:
            return "SILVER";
        case Medal::Gold:
            return "GOLD";
        case Medal::Author:
            return "AUTHOR";
        case Medal::None:
            break;
    }
    return "";
}

engine::Color MedalColor(Medal medal) {
    switch (medal) {
        case Medal::Bronze:
            return engine::Color::Bytes(205, 127, 50);
        case Medal::Silver:
            return engine::Color::Bytes(200, 208, 220);
        case Medal::Gold:
            return engine::Color::Bytes(255, 200, 40);
        case Medal::Author:
            return engine::Color::Bytes(80, 230, 160);
        case Medal::None:
            break;
    }
    return engine::Color::Bytes(70, 76, 92);
}

MedalTimes MedalTimes::Of(const LevelDefinition& level) {
    return {level.timeGold, level.timeSilver, level.timeAuthor};
}

// A medal whose time is 0 or less is left off, so the ladder has one to four steps. Silver 20,
// gold 15 and author 16 give bronze, silver, author, gold.
std::vector<MedalStep> MedalLadder(const MedalTimes& times) {
    std::vector<MedalStep> timed;
    if (times.silver > 0) timed.push_back({Medal::Silver, times.silver});
    if (times.gold > 0) timed.push_back({Medal::Gold, times.gold});
    if (times.author > 0) timed.push_back({Medal::Author, times.author});
    // Slowest first; at the same time beating the author is harder than reaching gold.
    std::stable_sort(timed.begin(), timed.end(), [](const MedalStep& a, const MedalStep& b) {
        if (a.seconds != b.seconds) return a.seconds > b.seconds;
        return a.medal != Medal::Author && b.medal == Medal::Author;
    });
    // Bronze goes in after the sort, since its 0 seconds would otherwise place it last, as the
    // hardest.
    timed.insert(timed.begin(), {Medal::Bronze, 0});
    return timed;
}

bool Earns(const MedalStep& step, float seconds) {
    // Times are compared in the hundredths they are shown and stored in, so a run of 864 steps
    // (17.279999 s in floats) equals an author time written as 17.28.
    long long run = std::llround(double(seconds) * 100);
    // Both sides round alike: a limit of 17.28 becomes 1728, so gold takes a run of 1728 and
    // author needs 1727 or less.
    long long limit = std::llround(double(step.seconds) * 100);
    switch (step.medal) {
        case Medal::Bronze:
            return true;
        case Medal::Author:
            return run < limit;  // beaten, not equalled
        case Medal::None:
            return false;
        default:
            return run <= limit;
    }
}

Medal MedalFor(const MedalTimes& times, float seconds) {
    Medal best = Medal::None;
    // The ladder runs from easy to hard, so the last step earned is the best. With silver 20,
    // author 16 and gold 15, a run of 15.5 ends on author.
    for (const MedalStep& step : MedalLadder(times))
        if (Earns(step, seconds)) best = step.medal;
    return best;
}

// A medal the level has no time for ranks 0, the same as None, so even bronze counts as better.
int MedalRank(const MedalTimes& times, Medal medal) {
    if (medal == Medal::None) return 0;
    std::vector<MedalStep> ladder = MedalLadder(times);
    for (size_t i = 0; i < ladder.size(); ++i)
        if (ladder[i].medal == medal) return int(i) + 1;
    return 0;
}

std::optional<MedalStep> NextMedal(const MedalTimes& times, Medal medal) {
    std::vector<MedalStep> ladder = MedalLadder(times);
    int rank = MedalRank(times, medal);
    if (rank >= int(ladder.size())) return std::nullopt;
    // Ranks count from 1 and the ladder from 0, so the rank itself is the index of the step above;
    // None gives bronze.
    return ladder[size_t(rank)];
}

std::string RunTime(float seconds) {
    // Whole hundredths, so 17.279 reads 17.28 and never 17.27 from rounding down.
    long long hundredths = std::llround(std::max(0.0, double(seconds)) * 100);
    // Splitting after rounding carries correctly: 59.996 becomes 6000 hundredths and reads
    // "1:00.00", and 62.4 becomes 6240 and reads "1:02.40".
    int minutes = int(hundredths / 6000);
    int rest = int(hundredths % 6000);
    char buf[32];
    if (minutes > 0)
        std::snprintf(buf, sizeof buf, "%d:%02d.%02d", minutes, rest / 100, rest % 100);
    else
        std::snprintf(buf, sizeof buf, "%d.%02d", rest / 100, rest % 100);
    return buf;
}

}  // namespace game
