/*
 * Defines the analytics records and the enums that fill them. A caller creates a record, sets the
 * fields it knows and passes it on; a visitor given to Fields then receives each field name with
 * its text, enums having gone through Name first. Fields left at their defaults read as NONE or
 * empty text.
 */
#pragma once
// The small records the analytics layer turns into events. Each lists its fields in order as
// (field name, text); an enumerated field sends the name of its member, "NONE" or an empty
// text leaves the field out.
#include <string>

namespace game {

// The enums with a single member fix the event name by type, so a record cannot be given the name
// of another event.
enum class AdStatusEvent { ad_status };
// NONE comes first in the enums that have it, so a value-initialised one means "not set".
enum class AdActionName { NONE, AdsReward, ForceAds, Blank };
enum class AdStatusResult { NONE, Fail, Succeed };
enum class YesNo { NONE, Yes, No };
enum class LevelStatusEvent { level_status };
enum class LevelActionName { NONE, Start, Finish };
enum class LevelResult { NONE, Win, Lose };
enum class ClickButtonEvent { click_button };
enum class UserPropertyName { unlock_level };

// The numbers are written out because Name uses them as positions in its text table. A new button
// needs the next number and a new entry at the end of that table.
enum class ButtonName : int {
    NONE = 0,
    NextLevelClick = 1,
    ResetClick = 2,
    ReplayClick = 3,
    RetryClick = 4,
    HomeLoseClick = 5,
    HomeWinClick = 6,
    UnlockCarCashPlay = 7,
    UnlockCarDiamondPlay = 8,
    UnlockCarAdsPlay = 9,
    UnlockCarCashGarage = 10,
    UnlockCarDiamondGarage = 11,
    UnlockCarAdsGarage = 12,
};

const char* Name(AdStatusEvent v);
const char* Name(AdActionName v);
const char* Name(AdStatusResult v);
const char* Name(YesNo v);
const char* Name(LevelStatusEvent v);
const char* Name(LevelActionName v);
const char* Name(LevelResult v);
const char* Name(ClickButtonEvent v);
const char* Name(UserPropertyName v);
const char* Name(ButtonName v);  // "NONE" for a number outside the list

struct Feature_AD_STATUS {
    AdStatusEvent eventName = AdStatusEvent::ad_status;
    AdActionName action_name = AdActionName::NONE;
    // Free text, passed to the visitor as it stands, without a Name lookup.
    std::string status_Ad_position;
    AdStatusResult status_result = AdStatusResult::NONE;
    YesNo status_internet = YesNo::NONE;

    // V can be any type callable with a name and a text. It is taken by non-const reference, so
    // the visitor can collect what it receives.
    template <class V>
    void Fields(V& v) const {
        v("eventName", Name(eventName));
        v("action_name", Name(action_name));
        v("status_Ad_position", status_Ad_position);
        v("status_result", Name(status_result));
        v("status_internet", Name(status_internet));
    }
};

struct Feature_LEVEL_STATUS {
    LevelStatusEvent eventName = LevelStatusEvent::level_status;
    LevelActionName action_name = LevelActionName::NONE;
    YesNo use_help = YesNo::NONE;
    std::string game_mode;
    std::string level;
    std::string duration;
    // Stays NONE for a level start, which has no outcome yet.
    LevelResult result = LevelResult::NONE;

    template <class V>
    void Fields(V& v) const {
        v("eventName", Name(eventName));
        v("action_name", Name(action_name));
        v("use_help", Name(use_help));
        v("game_mode", game_mode);
        v("level", level);
        v("duration", duration);
        v("result", Name(result));
    }
};

struct Feature_CLICK_BUTTON {
    ClickButtonEvent eventName = ClickButtonEvent::click_button;
    ButtonName button_name = ButtonName::NONE;
    std::string level;

    template <class V>
    void Fields(V& v) const {
        v("eventName", Name(eventName));
        v("button_name", Name(button_name));
        v("level", level);
    }
};

struct USER_PROPERTIES {
    UserPropertyName user_properties = UserPropertyName::unlock_level;
    std::string value;
    // May stay empty when the level is reported without a mode.
    std::string game_mode;

    template <class V>
    void Fields(V& v) const {
        v("user_properties", Name(user_properties));
        v("value", value);
        v("game_mode", game_mode);
    }
};

}  // namespace game
