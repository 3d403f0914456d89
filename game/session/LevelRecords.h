#pragma once
// What the player has done on each level across runs: the best time, the best stunt score and
// the best medal. Kept in the key-value store under a key of their own, one JSON object by
// level id ({"track_01": {"bestTime": 16.9, "bestStunt": 450, "medal": "gold", "wins": 3}}),
// so the profile record stays as older builds read it. An entry that does not fit is read as
// far as it goes; text that is no records at all is kept aside, as stored, and the records
// start again.
#include <cstdint>
#include <map>
#include <string>

#include "game/profile/GameMode.h"
#include "game/session/Medals.h"

namespace game {

struct LevelRecord {
    float bestTime = 0;  // seconds; 0 until the level is won
    int32_t bestStunt = 0;
    std::string medal;  // MedalId of the best medal won, "" for none
    int32_t wins = 0;

    bool won() const { return wins > 0 && bestTime > 0; }
    Medal bestMedal() const { return MedalFromId(medal).value_or(Medal::None); }

    template <class V>
    void Fields(V& v) {
        v("bestTime", bestTime);
        v("bestStunt", bestStunt);
        v("medal", medal);
        v("wins", wins);
    }
};

// What one win changed.
struct RecordUpdate {
    LevelRecord before, after;
    Medal medal = Medal::None;  // won by this run
    bool newBestTime = false;   // faster than a time kept before (not the first win)
    bool newBestStunt = false;  // more than a stunt score kept before
    bool newMedal = false;      // a better medal than the one kept before
    bool Celebrated() const { return newBestTime || newBestStunt || newMedal; }
};

class LevelRecords {
  public:
    static constexpr const char* kKey = "level_records";

    // "track_01", "ramp_05": the level file's name, which the records are kept by.
    static std::string LevelId(GameMode mode, int index);

    static std::map<std::string, LevelRecord> Load();
    static LevelRecord Get(GameMode mode, int index);
    // Takes a win of `seconds` with `stunt` points into the level's record and makes it durable.
    static RecordUpdate TakeWin(GameMode mode, int index, const MedalTimes& times, float seconds,
                                int32_t stunt);

    static std::string ToText(const std::map<std::string, LevelRecord>& records);
};

}  // namespace game
