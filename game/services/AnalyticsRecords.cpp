/*
 * Turns the enumerated values of the analytics records into the text that is sent. Each overload
 * handles one enum, and the Fields methods of the records pick the right one by argument type.
 * Values without a text of their own come out as "NONE".
 */
#include "game/services/AnalyticsRecords.h"

namespace game {

// The enum has a single member, so the argument just selects the overload.
const char* Name(AdStatusEvent) {
    return "ad_status";
}
const char* Name(LevelStatusEvent) {
    return "level_status";
}
const char* Name(ClickButtonEvent) {
    return "click_button";
}
const char* Name(UserPropertyName) {
    return "unlock_level";
}

const char* Name(AdActionName v) {
    switch (v) {
        case AdActionName::AdsReward:
            return "_ads_reward";
        case AdActionName::ForceAds:
            return "_force_ads";
        case AdActionName::Blank:
            return "_";
        // NONE shares the final return with numbers outside the enum. Without a default label,
        // compilers can warn when a new member has no case.
        case AdActionName::NONE:
            break;
    }
    return "NONE";
}

const char* Name(AdStatusResult v) {
    switch (v) {
        case AdStatusResult::Fail:
            return "_fail";
        case AdStatusResult::Succeed:
            return "_succeed";
        case AdStatusResult::NONE:
            break;
    }
    return "NONE";
}

const char* Name(YesNo v) {
    switch (v) {
        case YesNo::Yes:
            return "_yes";
        case YesNo::No:
            return "_no";
        case YesNo::NONE:
            break;
    }
    return "NONE";
}

const char* Name(LevelActionName v) {
    switch (v) {
        case LevelActionName::Start:
            return "_start";
        case LevelActionName::Finish:
            return "_finish";
        case LevelActionName::NONE:
            break;
    }
    return "NONE";
}

const char* Name(LevelResult v) {
    switch (v) {
        case LevelResult::Win:
            return "_win";
        case LevelResult::Lose:
            return "_lose";
        case LevelResult::NONE:
            break;
    }
    return "NONE";
}

const char* Name(ButtonName v) {
    // Indexed by the number of the ButtonName, so the order must match the enum: HomeWinClick is 6
    // and picks "_home_win_click".
    static const char* const kNames[] = {
        "NONE",
        "_next_level_click",
        "_reset_click",
        "_replay_click",
        "_retry_click",
        "_home_lose_click",
        "_home_win_click",
        "_unlock_car_cash_play",
        "_unlock_car_diamond_play",
        "_unlock_car_ads_play",
        "_unlock_car_cash_garage",
        "_unlock_car_diamond_garage",
        "_unlock_car_ads_garage",
    };
    int i = static_cast<int>(v);
    // The table has 13 entries, so 0 to 12 are looked up, while -1 or 13 gives "NONE".
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "NONE";
}

}  // namespace game
