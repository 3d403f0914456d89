/*
 * Loads, repairs and saves the player's profile, kept as one JSON text in the preferences and as
 * one shared object in memory. Load reads the text, checks the balances again, falls back to a new
 * profile if need be, and then runs OnAfterDeserialize, which updates the day and session counters
 * and passes on to the car, actor and daily reward parts. Stage writes the object back into the
 * preferences, and Save also has them saved. Both do nothing until Load has run.
 */
#include "game/profile/UserData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "engine/core/DateTime.h"
#include "engine/log/Log.h"
#include "engine/store/JsonRecord.h"
#include "engine/store/KeptAside.h"
#include "engine/store/KeyValueStore.h"
#include "game/profile/Balance.h"

namespace game {

using engine::Log;
using engine::Prefs;

std::unique_ptr<UserData> UserData::current;
bool UserData::isLoaded = false;

std::map<std::string, std::string> CarData::backupCarIds;
const std::vector<std::string> CarData::defaultCarIds{"Sedan"};
const std::vector<std::string> ActorData::defaultActorIds{"TPS_Morlin"};

// ---- AdsData ------------------------------------------------------------------------------

int32_t AdsData::GetRewardedAdsCount(const std::string& id) const {
    Log::Info("GetRewardedAdsCount " + id);
    for (const auto& c : rewardedAdCounters)
        if (c.id == id) {
            Log::Info("GetRewardedAdsCount");
            return c.count;
        }
    // An unknown id counts as 0, and no counter is added for it.
    return 0;
}

void AdsData::AddRewardedAdsCount(const std::string& id, int32_t count) {
    for (auto& c : rewardedAdCounters)
        if (c.id == id) {
            c.count += count;
            return;
        }
    Log::Info("null reward");
    rewardedAdCounters.push_back({id, count});
}

void AdsData::RemoveRewardedAdsCount(const std::string& id) {
    // One erase is enough for counters made by AddRewardedAdsCount, which adds to an existing id
    // instead of repeating it.
    auto it = std::find_if(rewardedAdCounters.begin(), rewardedAdCounters.end(),
                           [&](const RewardedAdCounter& c) { return c.id == id; });
    if (it != rewardedAdCounters.end()) rewardedAdCounters.erase(it);
}

// ---- Owned cars and drivers ---------------------------------------------------------------

namespace {

// Adds a new id to both lists; an id already owned changes neither, so it does not move up in
// `recent`. Only `recent` is bounded, and it drops from the front: with a bound of 3, a b c plus d
// leaves b c d.
void AddOwned(std::vector<std::string>& owned, std::vector<std::string>& recent, size_t bound,
              const std::string& id) {
    if (id.empty()) return;
    if (std::find(owned.begin(), owned.end(), id) != owned.end()) return;
    owned.push_back(id);
    recent.push_back(id);
    while (recent.size() > bound) recent.erase(recent.begin());
}

// The defaults are appended in one go, after what `recent` already holds, while `owned` gets them
// only when it is empty.
void FillDefaults(std::vector<std::string>& recent, std::vector<std::string>& owned,
                  const std::vector<std::string>& defaults, size_t minimum) {
    if (recent.size() < minimum) recent.insert(recent.end(), defaults.begin(), defaults.end());
    if (owned.size() < 1) owned.insert(owned.end(), defaults.begin(), defaults.end());
}

}  // namespace

void CarData::AddCar(const std::string& carId) {
    AddOwned(carIds, selectedCarIds, maxSelectedCarCount, carId);
}

void CarData::OnAfterDeserialize() {
    if (backupCarIds.empty()) {
        backupCarIds = {{"C-220", "car_1"},  {"C_010", "car_2"},  {"C-240", "car_3"},
                        {"C-230", "car_4"},  {"C_075", "car_5"},  {"C-210", "car_6"},
                        {"C_155", "car_7"},  {"C_090", "car_8"},  {"C_140", "car_9"},
                        {"C_190", "car_10"}, {"C_195", "car_11"}, {"C_150", "car_12"},
                        {"C_100", "car_13"}, {"C_070", "car_14"}};
    }
    // Replaces the ids found in the table and leaves the others alone. No new name is itself a
    // key, so running this on every load does not rename an id twice.
    auto rename = [](std::vector<std::string>& ids) {
        for (auto& id : ids) {
            auto it = backupCarIds.find(id);
            if (it != backupCarIds.end()) id = it->second;
        }
    };
    rename(carIds);
    rename(selectedCarIds);
    FillDefaults(selectedCarIds, carIds, defaultCarIds, defaultSelectedCarCount);
}

void ActorData::AddActor(const std::string& carId) {
    AddOwned(actorIds, selectedActorIds, maxSelectedActorCount, carId);
}

void ActorData::OnAfterDeserialize() {
    FillDefaults(selectedActorIds, actorIds, defaultActorIds, defaultSelectedActorCount);
}

// ---- TempData -----------------------------------------------------------------------------

bool TempData::IsDailyRewardAvailable() const {
    // A negative date means that none was stored. Otherwise only a later date counts, so a clock
    // set back gives no second reward.
    if (dailyRewardLastDate >= 0) return todayDate > dailyRewardLastDate;
    // An older profile knows only the day of the year: a claim on another day number was on
    // an earlier date, this year or the last.
    return dailyRewardLastDay != todayDayOfYear;
}

void TempData::OnReceiveDailyReward() {
    receiveRewardIndex = receiveRewardIndex < INT32_MAX ? receiveRewardIndex + 1 : INT32_MAX;
    // Once the full date is set, IsDailyRewardAvailable no longer looks at the day of the year.
    dailyRewardLastDay = todayDayOfYear;
    dailyRewardLastDate = todayDate;
}

void TempData::OnAfterDeserialize() {
    engine::DateTime today = engine::DateTime::Now();
    todayDayOfYear = today.DayOfYear();
    // Year, month and day as decimal digits, so that comparing two numbers compares the dates:
    // month 3, day 9 adds 309 to the year times 10000.
    todayDate = today.Year() * 10000 + today.Month() * 100 + today.Day();
}

// ---- UserData -----------------------------------------------------------------------------

namespace {

// Stops at the top, because signed overflow is undefined.
int32_t Incremented(int32_t counter) {
    return counter < INT32_MAX ? counter + 1 : INT32_MAX;
}

// A stored balance that is not a whole amount within range keeps its default, and says so.
void KeepBalancesThatFit(const std::string& text, UserData& u) {
    // The text is parsed a second time to see each balance as it was written, before any
    // conversion to a 32-bit field.
    engine::data::ParseError error;
    std::optional<engine::data::Value> j =
        engine::data::Parse(text, engine::json::RecordLimits(), error);
    if (!j) return;
    const UserData defaults;
    for (auto [key, field, fallback] : {std::tuple{"cash", &u.cash, defaults.cash},
                                        std::tuple{"diamond", &u.diamond, defaults.diamond}}) {
        const engine::data::Value* v = j->Find(key);
        // A missing key leaves the field as it is. A value that is not a number, such as a quoted
        // "5", goes on as NaN and so gets the default and a warning.
        if (!v) continue;
        *field = Balance::FromStored(v->IsNumber() ? v->AsDouble() : std::nan(""), fallback, key);
    }
}

}  // namespace

bool UserData::Load(bool forceReload) {
    // False means that nothing was done, not that loading failed.
    if (isLoaded && !forceReload) return false;
    std::optional<engine::StoreValue> stored = Prefs::Get(kStoreKey);
    // This destroys the old object, so after a forced reload earlier pointers to it must not be
    // used, and changes not yet staged are gone.
    current.reset();
    // An empty text counts as no profile and starts a new one without a warning. A stored value of
    // another type is not empty: it fails the read below and is kept aside.
    bool empty = !stored || (std::holds_alternative<std::string>(*stored) &&
                             std::get<std::string>(*stored).empty());
    if (!empty) {
        auto loaded = std::make_unique<UserData>();
        const std::string* text = std::get_if<std::string>(&*stored);
        engine::data::Reader report(kStoreKey, /*strict=*/false);
        bool read = text && engine::json::Read(*text, *loaded, &report);
        if (read) {
            // Fields that did not fit keep their defaults; each says where and why (the
            // balances below, in their own words).
            for (const engine::data::Issue& issue : report.issues())
                if (issue.where != "/cash" && issue.where != "/diamond") Log::Warning(issue.Text());
            // Must follow the read, since it overwrites the two balances that the read filled in.
            KeepBalancesThatFit(*text, *loaded);
            current = std::move(loaded);
        } else {
            // Keep what could not be read beside the profile before anything overwrites it.
            std::string key = engine::KeepAside(kUnreadableKey, *stored);
            std::string why = report.issues().empty() ? "" : " (" + report.issues()[0].Text() + ")";
            Log::Warning("The stored profile could not be read" + why +
                         "; starting a new one and keeping the old text under \"" + key + "\".");
        }
    }
    // Reached both when nothing was stored and when the stored text could not be read.
    if (!current) {
        current = std::make_unique<UserData>();
        UserData& u = *current;
        u.diamond = 0;
        u.soundVolume = 1;
        u.musicVolume = 1;
        u.level = 1;
        u.levelTrack = 1;
        u.levelRamp = 1;
        u.cash = 0;
        u.numTrackUnlocked = 1;
        u.numTrackFallBreakUnlocked = 0;
    }
    // Runs for a new profile as well, which gets its default car and driver, today's date and its
    // first session count here.
    current->OnAfterDeserialize();
    isLoaded = true;
    return true;
}

void UserData::Save() {
    if (!current || !isLoaded) return;
    Stage();
    Prefs::Save();
}

void UserData::Stage() {
    if (!current || !isLoaded) return;
    // Stamps the time first, so that the text written next contains it.
    current->OnBeforeSerialize();
    Prefs::SetString(kStoreKey, engine::json::Write(*current));
}

void UserData::OnBeforeSerialize() {
    lastActiveTime = engine::DateTime::UtcNow().ToString();
}

void UserData::OnAfterDeserialize() {
    isDifferentDayFromLastSession = false;
    std::optional<engine::DateTime> last;
    if (lastActiveTime) last = engine::DateTime::Parse(*lastActiveTime);
    if (last) {
        // Any other UTC date counts as a new day, an earlier one too, and a gap of several days
        // adds just 1.
        if (engine::DateTime::UtcNow().DateTicks() != last->DateTicks()) {
            isDifferentDayFromLastSession = true;
            dayActive = Incremented(dayActive);
        }
    } else if (dayActive == 0) {
        // Without a readable last time, a profile with no active days starts at one; a count
        // already there is kept.
        dayActive = 1;
    }
    // Keeps levelTrack from falling behind level: 3 and 5 become 5 and 5.
    levelTrack = std::max(levelTrack, level);
    session = Incremented(session);
    carData.OnAfterDeserialize();
    actorData.OnAfterDeserialize();
    tempData.OnAfterDeserialize();
    // A quality of 0 marks the choice as made, and a mark already set is never cleared here.
    if (!graphicQualityChosen) graphicQualityChosen = graphicQuality == 0;
}

std::string UserData::EncryptData(const std::string& data, const std::string& /*key*/) const {
    return data;
}

std::string UserData::DecryptData(const std::string& data, const std::string& /*key*/) const {
    return data;
}

}  // namespace game
