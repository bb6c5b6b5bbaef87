/*
 * Looks up the fixed events and builds the names that depend on a pet, mode or level. One table of
 * pointers feeds all() and find(), and isKnown() asks find() first, then falls back to the
 * prefixes of the built names. DayClaim and VehicleFromPhone keep short tables of their own and
 * hand back pointers to the same shared constants, so callers never free them. The builders return
 * new strings and touch no table. Nothing here changes at run time, so the order of calls does not
 * matter.
 */
#include "game/services/analytics_events.h"

#include <array>

namespace game {

namespace AnalyticsEvents {

namespace {

// The array takes its size from this list, so an added entry needs no count changed. An event left
// out would still be sent by Analytics::Log, which reads the constant directly, but find() would
// return null for it and LogBoth would warn about its name.
constexpr std::array kAll = {
    &MM_2X_Daily_Reward_Btn,
    &MM_Cash_Plus_Btn,
    &MM_Cash_Reward_Continue_Btn,
    &MM_Change_Volume_Btn,
    &MM_Claim_Reward_Btn,
    &MM_Daily_Reward_Back_Btn,
    &MM_Daily_Reward_Btn,
    &MM_Exit_Game_Btn,
    &MM_Exit_Games_Btn,
    &MM_Gems_Plus_Btn,
    &MM_Get_Spin_Btn,
    &MM_LikeAds_Btn_Click,
    &MM_More_Games_Btn,
    &MM_NoThanks_Daily_Reward_Btn,
    &MM_No_Btn_In_Exit,
    &MM_Play_Click,
    &MM_Play_Btn_Click,
    &MM_Player_Profile_Btn,
    &MM_Player_Profile_Save_Btn,
    &MM_Privacy_Policy_Btn,
    &MM_Setting_Btn,
    &MM_Setting_Save_Btn,
    &MM_Spin_Back_Btn,
    &MM_Spin_NoThanks_Btn,
    &MM_Spin_Reward_2x_Btn,
    &MM_Store_Back_Btn,
    &MM_Store_Click_Btn,
    &MM_Store_Video_Cash_Btn,
    &MM_Try_Again_Spin_Btn,
    &MM_Watch_Video_Cash_Btn,
    &Main_Menu_To_Spin_Btn,
    &On_Click_Spin_pressed,
    &DR_Day_1_Claim,
    &DR_Day_2_Claim,
    &DR_Day_3_Claim,
    &DR_Day_4_Claim,
    &DR_Day_5_Claim,
    &DR_Day_6_Claim,
    &DR_Day_7_Claim,
    &PS_Back_Btn,
    &PS_Back_From_Store_Btn,
    &PS_Garage_To_Mode_Selection_Btn,
    &PS_Insufficient_Cash_Continue_Btn,
    &PS_Next_Vehicle_Btn,
    &PS_Previous_Vehicle_Btn,
    &PS_Store_Open_Btn,
    &PS_Watch_Video_To_Unlock_Car_Btn,
    &PC_Cash_Video_Btn,
    &LS_Back_Mode_Player_Btn,
    &LS_Like_Ads_Btn,
    &LS_Mode_Selection_Btn,
    &PP_Accept_Btn,
    &PP_TermsAndConditions_Btn,
    &GP_Accept_Boat_Missions_Btn,
    &GP_Accept_Helicopter_Chase_Missions,
    &GP_Accept_Helicopter_Missions,
    &GP_Accept_Mission_Accident_Car,
    &GP_Accept_Mission_Bank_Robbery,
    &GP_Accept_Mission_Bomb_Blast,
    &GP_Accept_Mission_Kidnap,
    &GP_Accept_Mission_Person_Drug,
    &GP_Accept_Mission_Plane_Crash,
    &GP_Accept_Mission_Smuggling,
    &GP_Bike_Enter_Free_Btn,
    &GP_Bike_Exit_Btn,
    &GP_Bike_Health_After_Ad_Btn,
    &GP_Bike_Refill_After_Ad_Btn,
    &GP_Boat_Enter_Free_Btn,
    &GP_Boat_Exit_Free_Btn,
    &GP_Boat_Health_After_Ad_Btn,
    &GP_Boat_Machine_Gun_Btn,
    &GP_Boat_Missile_Btn,
    &GP_Boat_Refill_After_Ad_Btn,
    &GP_Car_Enter_Btn,
    &GP_Car_Exit_Btn,
    &GP_Car_Jump_Btn,
    &GP_Car_Siren_On_Off_Btn,
    &GP_Car_Swiped_Btn,
    &GP_Complete_2x_Btn,
    &GP_Complete_NoThanks_Btn,
    &GP_Decline_Boat_Missions_Btn,
    &GP_Decline_Helicopter_Chase_Missions,
    &GP_Decline_Helicopter_Missions,
    &GP_Decline_Mission_Accident_Car,
    &GP_Decline_Mission_Bank_Robbery,
    &GP_Decline_Mission_Bomb_Blast,
    &GP_Decline_Mission_Kidnap,
    &GP_Decline_Mission_Person_Drug,
    &GP_Decline_Mission_Plane_Crash,
    &GP_Decline_Mission_Smuggling,
    &GP_GamePlay_To_Main_Menu_Btn,
    &GP_Game_Pause_Btn,
    &GP_Heli_Machine_Gun_Refill_Btn,
    &GP_Heli_Missile_Refill_Btn,
    &GP_Heli_Refil_On_Add_Btn,
    &GP_Heli_Repair_On_Add_Btn,
    &GP_Helicopter_Enter_Btn,
    &GP_Helicopter_Exit_Btn,
    &GP_Ramp_Instantiate_Btn,
    &GP_Restart_Same_Mission_Btn,
    &GP_Restart_Same_Missions_Btn,
    &GP_Resume_Btn,
    &GP_Setting_In_GamePlay_Btn,
    &GP_Setting_Save_GamePlay_Btn,
    &GP_Speed_Capture_Camera,
    &GP_Spike_Strip_Instantiate_Btn,
    &GP_Character_Changed_By_Env,
    &GP_Pet_Changed_By_Mbl,
    &GP_Mobile_Spawan_Helicopter,
    &GP_Offers_Car_Clicked_Btn,
    &GP_Car_Fuel_Addition_Btn,
    &GP_Coin_Addition_Btn,
    &GP_Free_Cash_On_Phone_Btn,
    &GP_Nos_Addition_Btn,
    &GP_Nos_Pressed_Btn,
    &GP_Bike_Nos_Pressed_Btn,
    &GP_Free_Cash_On_Ad_Btn,
    &GP_Free_Cash_Panel_Off_Btn,
    &GP_Bike_Jump_Value_Btn,
    &GP_Rest_Bike_Btn,
    &GP_Bike_Siren_Btn,
    &Gameplay_Started,
    &Car_Exit,
    &Bike_Exit,
    &Police_Car_Ramp_Insit,
    &Accept_Mission_Speen_150,
    &Accept_Mission_SPEED_200,
    &Accept_Mission_Speed_250,
    &Decline_Mission_Speed_150,
    &Decline_Mission_Speed_200,
    &Decline_speed_250,
    &CarSwaped,
    &Fuel_object_Collect,
    &Cash_object_Collect,
    &Nos_object_Collect,
    &Car_Unlock_Through_Ad,
    &Pet_Changed_By_Env,
    &Dog_Collect_Ball,
    &Get_Car_From_Mobile,
    &Car1,
    &Car2,
    &Car3,
    &Car4,
    &Car5,
    &Car6,
    &Car7,
    &Car8,
    &Car9,
    &Bike1,
    &RemoveAdsFor15minutes,
    &impressionCall,
    &ad_impression,
};

// Openings of the run-time names, which isKnown accepts without an entry in kAll. A builder with a
// new prefix needs it added here too, or LogBoth warns about the names it makes.
constexpr std::string_view kPrefixes[] = {Pet_Env_Name, Pet_Mbl_Name,     "LevelStarted_",
                                          "LevelFail_", "LevelComplete_", "LevelPaused_"};

// The prefix brings its own trailing underscore: "LevelFail_" with mode "Race" and 3 gives
// "LevelFail_Race_Level_3". The mode goes in unchanged, so an empty one leaves two underscores in
// a row.
std::string level(const char* prefix, const std::string& mode, int n) {
    return prefix + mode + "_Level_" + std::to_string(n);
}

}  // namespace

// An empty pet name returns the bare prefix, which isKnown does not accept.
std::string PetEnvName(const std::string& pet) {
    return Pet_Env_Name + pet;
}

std::string PetMblName(const std::string& pet) {
    return Pet_Mbl_Name + pet;
}

const AnalyticsEvent* DayClaim(int day) {
    constexpr const AnalyticsEvent* days[] = {&DR_Day_1_Claim, &DR_Day_2_Claim, &DR_Day_3_Claim,
                                              &DR_Day_4_Claim, &DR_Day_5_Claim, &DR_Day_6_Claim,
                                              &DR_Day_7_Claim};
    // Days count from 1 while the array counts from 0, so day 7 reads days[6]; the check keeps 0
    // or 8 from reading outside the array.
    if (day < 1 || day > 7) return nullptr;
    return days[day - 1];
}

const AnalyticsEvent* VehicleFromPhone(const std::string& name) {
    constexpr const AnalyticsEvent* vehicles[] = {&Car1, &Car2, &Car3, &Car4, &Car5,
                                                  &Car6, &Car7, &Car8, &Car9, &Bike1};
    for (const AnalyticsEvent* e : vehicles) {
        // The comparison is on text and is exact: "Car1" matches, "car1" and "Car10" do not. The
        // pointer returned is to the constant itself, not to the local array, so it stays valid
        // after the call.
        if (name == e->name) return e;
    }
    return nullptr;
}

std::string LevelStarted(const std::string& mode, int n) {
    return level("LevelStarted_", mode, n);
}

std::string LevelFail(const std::string& mode, int n) {
    return level("LevelFail_", mode, n);
}

std::string LevelComplete(const std::string& mode, int n) {
    return level("LevelComplete_", mode, n);
}

std::string LevelPaused(const std::string& mode, int n) {
    return level("LevelPaused_", mode, n);
}

std::span<const AnalyticsEvent* const> all() {
    // The span views a table with static storage, so a caller may keep it for the whole run.
    return kAll;
}

const AnalyticsEvent* find(std::string_view name) {
    // The names in the table are distinct, so the first match is the only one; an unknown name
    // costs a scan of the full table.
    for (const AnalyticsEvent* e : kAll) {
        if (name == e->name) return e;
    }
    return nullptr;
}

bool isKnown(std::string_view name) {
    if (find(name)) return true;
    for (std::string_view prefix : kPrefixes) {
        // The strict size test refuses a bare prefix such as "LevelPaused_". What follows the
        // prefix is not examined, so "LevelPaused_x" counts as known even without "_Level_".
        if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix) return true;
    }
    return false;
}

}  // namespace AnalyticsEvents

}  // namespace game
