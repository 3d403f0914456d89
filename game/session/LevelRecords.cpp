/*
 * Keeps each level's results as one JSON text in the key-value store and merges wins into it.
 * Nothing is cached between calls: Get and TakeWin each parse the whole text through Load, and
 * TakeWin writes the whole map back. An entry that Load leaves out is therefore gone from the
 * stored text after the next win.
 */
#include "game/session/LevelRecords.h"

#include <cstdio>
#include <optional>
#include <variant>

#include "engine/data/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/KeptAside.h"
#include "engine/store/KeyValueStore.h"

namespace game {

// The index counts from 0 and the id from 1, so ramp index 4 gives "ramp_05".
std::string LevelRecords::LevelId(GameMode mode, int index) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s_%02d", mode == GameMode::FallBreak ? "ramp" : "track",
                  index + 1);
    return buf;
}

std::string LevelRecords::ToText(const std::map<std::string, LevelRecord>& records) {
    engine::json::Json j = engine::json::Json::object();
    for (const auto& [id, record] : records) j[id] = engine::json::ToJson(record);
    return j.dump();
}

std::map<std::string, LevelRecord> LevelRecords::Load() {
    std::map<std::string, LevelRecord> out;
    std::optional<engine::StoreValue> stored = engine::Prefs::Get(kKey);
    if (!stored) return out;
    // A stored value that is not text gives null here and takes the same path as text that does
    // not parse.
    const std::string* text = std::get_if<std::string>(&*stored);
    engine::data::ParseError error;
    std::optional<engine::data::Value> j;
    if (text) j = engine::data::Parse(*text, engine::json::RecordLimits(), error);
    if (!j || !j->IsObject()) {
        std::string kept = engine::KeepAside(std::string(kKey) + "_unreadable", *stored);
        engine::Log::Warning(std::string(kKey) + ": unreadable level records kept aside under \"" +
                             kept + "\"; the records start again");
        // Deleted only after the copy is made; the next Load then finds no key and does not warn
        // again.
        engine::Prefs::DeleteKey(kKey);
        engine::Prefs::Save();
        return out;
    }
    engine::data::Reader r(kKey, /*strict=*/false);
    for (const std::string& id : j->keys()) {
        LevelRecord record;
        std::string at = engine::data::Pointer("", id);
        if (!engine::json::ReadValue(*j->Find(id), record, &r, at))
            r.Warn(at, "is no level record; it is left out");
        else
            out[id] = record;
    }
    for (const engine::data::Issue& issue : r.issues()) engine::Log::Warning(issue.Text());
    return out;
}

LevelRecord LevelRecords::Get(GameMode mode, int index) {
    std::map<std::string, LevelRecord> all = Load();
    auto it = all.find(LevelId(mode, index));
    return it == all.end() ? LevelRecord{} : it->second;
}

RecordUpdate LevelRecords::TakeWin(GameMode mode, int index, const MedalTimes& times, float seconds,
                                   int32_t stunt) {
    std::map<std::string, LevelRecord> all = Load();
    LevelRecord& record = all[LevelId(mode, index)];
    RecordUpdate u;
    // Copied before any change. On a first win the map has just made an empty record, so `before`
    // is all defaults.
    u.before = record;
    u.medal = MedalFor(times, seconds);
    bool wonBefore = record.won();
    // A first win needs its own test, because no time is below the default bestTime of 0.
    if (!wonBefore || seconds < record.bestTime) {
        u.newBestTime = wonBefore;
        record.bestTime = seconds;
    }
    if (stunt > record.bestStunt) {
        u.newBestStunt = wonBefore;
        record.bestStunt = stunt;
    }
    // Ranks are compared, not enum values: with silver 20, author 16 and gold 15, a kept gold (4)
    // is not replaced by author (3).
    if (MedalRank(times, u.medal) > MedalRank(times, record.bestMedal())) {
        u.newMedal = wonBefore;
        record.medal = MedalId(u.medal);
    }
    ++record.wins;
    u.after = record;
    engine::Prefs::SetString(kKey, ToText(all));
    engine::Prefs::Save();
    return u;
}

}  // namespace game
