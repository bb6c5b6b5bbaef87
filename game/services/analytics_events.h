/*
 * Pairs each fixed event name with the services it goes to, so a sender hands one constant to
 * Analytics::Log and does not choose the service itself. The constants are inline, so the whole
 * program shares one object per event, and DayClaim, VehicleFromPhone, find and all give out
 * pointers to those objects. Names that contain a pet, mode or level are built as plain strings
 * and carry no target, so there the caller picks the service. A new constant also needs an entry
 * in the table behind all(), because find and isKnown look only there.
 */
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace game {

// Every analytics event name the game sends, character for character (irregular forms
// included: the dashboards are keyed on them), with the services each goes to. Senders use
// these constants and the name builders below, never a literal of their own.

// Which analytics services an event goes to.
enum class EventTarget { Both, Cloud, Game };

// One event name with its routing. Analytics::Log reads both fields, while LogBoth, LogCloud and
// LogDesign take a bare name and so ignore the target given here.
struct AnalyticsEvent {
    // Points at a string literal, which lasts for the whole run and needs no freeing. Compare it
    // through std::string or std::string_view, since comparing two raw pointers would test
    // addresses and not text.
    const char* name;
    // Both is the first enumerator, so an entry written without a target would go to both
    // services.
    EventTarget target;
};

namespace AnalyticsEvents {

// Main menu, daily reward, spin and store.
inline constexpr AnalyticsEvent MM_2X_Daily_Reward_Btn{"MM_2X_Daily_Reward_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent MM_Cash_Plus_Btn{"MM_Cash_Plus_Btn", EventTarget::Both};
// The garage has a similar name, PS_Insufficient_Cash_Continue_Btn; the prefix and the middle
// words keep the two continue buttons apart in reports.
inline constexpr AnalyticsEvent MM_Cash_Reward_Continue_Btn{"MM_Cash_Reward_Continue_Btn",
                                                            EventTarget::Both};
inline constexpr AnalyticsEvent MM_Change_Volume_Btn{"MM_Change_Volume_Btn", EventTarget::Both};
// Carries no day number. The day is told by the DR_Day names that DayClaim returns, and those go
// to the cloud service only, so the game service sees claims without their day.
inline constexpr AnalyticsEvent MM_Claim_Reward_Btn{"MM_Claim_Reward_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent MM_Daily_Reward_Back_Btn{"MM_Daily_Reward_Back_Btn",
                                                         EventTarget::Both};
inline constexpr AnalyticsEvent MM_Daily_Reward_Btn{"MM_Daily_Reward_Btn", EventTarget::Both};
// Differs from the next entry by a single "s". Both are valid catalogue names, so using one for
// the other raises no warning and simply counts under the wrong button.
inline constexpr AnalyticsEvent MM_Exit_Game_Btn{"MM_Exit_Game_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent MM_Exit_Games_Btn{"MM_Exit_Games_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent MM_Gems_Plus_Btn{"MM_Gems_Plus_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent MM_Get_Spin_Btn{"MM_Get_Spin_Btn", EventTarget::Both};
// Here "LikeAds" is one word and the name ends in "Btn_Click"; the mode selection counterpart is
// LS_Like_Ads_Btn, so neither can be derived from the other by changing the prefix.
inline constexpr AnalyticsEvent MM_LikeAds_Btn_Click{"MM_LikeAds_Btn_Click", EventTarget::Both};
inline constexpr AnalyticsEvent MM_More_Games_Btn{"MM_More_Games_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent MM_NoThanks_Daily_Reward_Btn{"MM_NoThanks_Daily_Reward_Btn",
                                                             EventTarget::Both};
inline constexpr AnalyticsEvent MM_No_Btn_In_Exit{"MM_No_Btn_In_Exit", EventTarget::Both};
// Forms a pair with the next entry: this name is for the cloud service and MM_Play_Btn_Click for
// the game service. Passing either name to LogBoth would ignore that split and send it to both.
inline constexpr AnalyticsEvent MM_Play_Click{"MM_Play_Click", EventTarget::Cloud};
// The only entry in the catalogue aimed at the game service alone, so it is the one case where
// Analytics::Log skips the cloud call.
inline constexpr AnalyticsEvent MM_Play_Btn_Click{"MM_Play_Btn_Click", EventTarget::Game};
inline constexpr AnalyticsEvent MM_Player_Profile_Btn{"MM_Player_Profile_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent MM_Player_Profile_Save_Btn{"MM_Player_Profile_Save_Btn",
                                                           EventTarget::Both};
inline constexpr AnalyticsEvent MM_Privacy_Policy_Btn{"MM_Privacy_Policy_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent MM_Setting_Btn{"MM_Setting_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent MM_Setting_Save_Btn{"MM_Setting_Save_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent MM_Spin_Back_Btn{"MM_Spin_Back_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent MM_Spin_NoThanks_Btn{"MM_Spin_NoThanks_Btn", EventTarget::Both};
// Written with a small "x", as in GP_Complete_2x_Btn, while MM_2X_Daily_Reward_Btn has a capital
// one; lookups are case-sensitive, so the difference matters.
inline constexpr AnalyticsEvent MM_Spin_Reward_2x_Btn{"MM_Spin_Reward_2x_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent MM_Store_Back_Btn{"MM_Store_Back_Btn", EventTarget::Both};
// The words run "Click_Btn" here but "Btn_Click" in MM_Play_Btn_Click, so a name put together by
// pattern may not be found.
inline constexpr AnalyticsEvent MM_Store_Click_Btn{"MM_Store_Click_Btn", EventTarget::Both};
// A separate event from MM_Watch_Video_Cash_Btn below; a total of cash videos started from the
// menu has to add the two.
inline constexpr AnalyticsEvent MM_Store_Video_Cash_Btn{"MM_Store_Video_Cash_Btn",
                                                        EventTarget::Both};
inline constexpr AnalyticsEvent MM_Try_Again_Spin_Btn{"MM_Try_Again_Spin_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent MM_Watch_Video_Cash_Btn{"MM_Watch_Video_Cash_Btn",
                                                        EventTarget::Both};
// Belongs to the menu group but has no "MM_" prefix, so a report filtered on that prefix leaves it
// out.
inline constexpr AnalyticsEvent Main_Menu_To_Spin_Btn{"Main_Menu_To_Spin_Btn", EventTarget::Both};
// Cloud only, unlike the other spin names of this group, and it ends in a small "pressed" with no
// "Btn".
inline constexpr AnalyticsEvent On_Click_Spin_pressed{"On_Click_Spin_pressed", EventTarget::Cloud};

// Daily reward days.
inline constexpr AnalyticsEvent DR_Day_1_Claim{"DR_Day_1_Claim", EventTarget::Cloud};
// DayClaim(2) returns this entry. RewardTimer's message functions count days from 0, so their
// index 1 stands for this day.
inline constexpr AnalyticsEvent DR_Day_2_Claim{"DR_Day_2_Claim", EventTarget::Cloud};
inline constexpr AnalyticsEvent DR_Day_3_Claim{"DR_Day_3_Claim", EventTarget::Cloud};
inline constexpr AnalyticsEvent DR_Day_4_Claim{"DR_Day_4_Claim", EventTarget::Cloud};
inline constexpr AnalyticsEvent DR_Day_5_Claim{"DR_Day_5_Claim", EventTarget::Cloud};
inline constexpr AnalyticsEvent DR_Day_6_Claim{"DR_Day_6_Claim", EventTarget::Cloud};
// Last day of the cycle. A longer calendar would need more entries here, and the array and upper
// bound in DayClaim extended together with RewardTimer::kDays.
inline constexpr AnalyticsEvent DR_Day_7_Claim{"DR_Day_7_Claim", EventTarget::Cloud};

// Garage.
inline constexpr AnalyticsEvent PS_Back_Btn{"PS_Back_Btn", EventTarget::Both};
// Distinct from PS_Back_Btn above: find compares the full text, so a name that starts like another
// never matches it.
inline constexpr AnalyticsEvent PS_Back_From_Store_Btn{"PS_Back_From_Store_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent PS_Garage_To_Mode_Selection_Btn{"PS_Garage_To_Mode_Selection_Btn",
                                                                EventTarget::Both};
inline constexpr AnalyticsEvent PS_Insufficient_Cash_Continue_Btn{
    "PS_Insufficient_Cash_Continue_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent PS_Next_Vehicle_Btn{"PS_Next_Vehicle_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent PS_Previous_Vehicle_Btn{"PS_Previous_Vehicle_Btn",
                                                        EventTarget::Both};
inline constexpr AnalyticsEvent PS_Store_Open_Btn{"PS_Store_Open_Btn", EventTarget::Both};
// Goes to both services, while Car_Unlock_Through_Ad further down goes to the cloud only; counts
// of the two can therefore be compared in the cloud service alone.
inline constexpr AnalyticsEvent PS_Watch_Video_To_Unlock_Car_Btn{"PS_Watch_Video_To_Unlock_Car_Btn",
                                                                 EventTarget::Both};
// The only name with the prefix "PC_"; a search of the garage events by "PS_" misses it.
inline constexpr AnalyticsEvent PC_Cash_Video_Btn{"PC_Cash_Video_Btn", EventTarget::Both};

// Mode selection.
inline constexpr AnalyticsEvent LS_Back_Mode_Player_Btn{"LS_Back_Mode_Player_Btn",
                                                        EventTarget::Both};
inline constexpr AnalyticsEvent LS_Like_Ads_Btn{"LS_Like_Ads_Btn", EventTarget::Both};
// Used as a plain button name. The mode itself appears only in the progression names built by
// LevelStarted and its siblings.
inline constexpr AnalyticsEvent LS_Mode_Selection_Btn{"LS_Mode_Selection_Btn", EventTarget::Both};

// Privacy screen of the loading flow.
inline constexpr AnalyticsEvent PP_Accept_Btn{"PP_Accept_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent PP_TermsAndConditions_Btn{"PP_TermsAndConditions_Btn",
                                                          EventTarget::Both};

// Gameplay.
inline constexpr AnalyticsEvent GP_Accept_Boat_Missions_Btn{"GP_Accept_Boat_Missions_Btn",
                                                            EventTarget::Both};
// Ends without "_Btn", as the other mission accept names do except the boat one above. Adding the
// suffix would make a name that find does not know.
inline constexpr AnalyticsEvent GP_Accept_Helicopter_Chase_Missions{
    "GP_Accept_Helicopter_Chase_Missions", EventTarget::Both};
// Kept apart from the chase missions by the missing word "Chase"; the two are counted separately,
// and each has its own decline entry.
inline constexpr AnalyticsEvent GP_Accept_Helicopter_Missions{"GP_Accept_Helicopter_Missions",
                                                              EventTarget::Both};
// From here to GP_Accept_Mission_Smuggling there are seven single missions, each matched by a
// GP_Decline_Mission entry with the same ending. A new mission needs both, so that accepted and
// declined offers can be compared.
inline constexpr AnalyticsEvent GP_Accept_Mission_Accident_Car{"GP_Accept_Mission_Accident_Car",
                                                               EventTarget::Both};
inline constexpr AnalyticsEvent GP_Accept_Mission_Bank_Robbery{"GP_Accept_Mission_Bank_Robbery",
                                                               EventTarget::Both};
inline constexpr AnalyticsEvent GP_Accept_Mission_Bomb_Blast{"GP_Accept_Mission_Bomb_Blast",
                                                             EventTarget::Both};
inline constexpr AnalyticsEvent GP_Accept_Mission_Kidnap{"GP_Accept_Mission_Kidnap",
                                                         EventTarget::Both};
inline constexpr AnalyticsEvent GP_Accept_Mission_Person_Drug{"GP_Accept_Mission_Person_Drug",
                                                              EventTarget::Both};
inline constexpr AnalyticsEvent GP_Accept_Mission_Plane_Crash{"GP_Accept_Mission_Plane_Crash",
                                                              EventTarget::Both};
inline constexpr AnalyticsEvent GP_Accept_Mission_Smuggling{"GP_Accept_Mission_Smuggling",
                                                            EventTarget::Both};
// "Free" is part of the name for entering the bike but not for leaving it. The boat has it in both
// names, and the car and helicopter in neither.
inline constexpr AnalyticsEvent GP_Bike_Enter_Free_Btn{"GP_Bike_Enter_Free_Btn", EventTarget::Both};
// Not the same event as Bike_Exit below, which goes to the cloud only; this one reaches both
// services.
inline constexpr AnalyticsEvent GP_Bike_Exit_Btn{"GP_Bike_Exit_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent GP_Bike_Health_After_Ad_Btn{"GP_Bike_Health_After_Ad_Btn",
                                                            EventTarget::Both};
inline constexpr AnalyticsEvent GP_Bike_Refill_After_Ad_Btn{"GP_Bike_Refill_After_Ad_Btn",
                                                            EventTarget::Both};
inline constexpr AnalyticsEvent GP_Boat_Enter_Free_Btn{"GP_Boat_Enter_Free_Btn", EventTarget::Both};
// The boat's exit name contains "Free", so "GP_Boat_Exit_Btn", formed after the car's, would draw
// the LogBoth warning.
inline constexpr AnalyticsEvent GP_Boat_Exit_Free_Btn{"GP_Boat_Exit_Free_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent GP_Boat_Health_After_Ad_Btn{"GP_Boat_Health_After_Ad_Btn",
                                                            EventTarget::Both};
inline constexpr AnalyticsEvent GP_Boat_Machine_Gun_Btn{"GP_Boat_Machine_Gun_Btn",
                                                        EventTarget::Both};
inline constexpr AnalyticsEvent GP_Boat_Missile_Btn{"GP_Boat_Missile_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent GP_Boat_Refill_After_Ad_Btn{"GP_Boat_Refill_After_Ad_Btn",
                                                            EventTarget::Both};
inline constexpr AnalyticsEvent GP_Car_Enter_Btn{"GP_Car_Enter_Btn", EventTarget::Both};
// Car_Exit below is a second, cloud-only event. If a sender logs both for one exit, the cloud
// service receives two events for it.
inline constexpr AnalyticsEvent GP_Car_Exit_Btn{"GP_Car_Exit_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent GP_Car_Jump_Btn{"GP_Car_Jump_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent GP_Car_Siren_On_Off_Btn{"GP_Car_Siren_On_Off_Btn",
                                                        EventTarget::Both};
// "Swiped" in this entry and "CarSwaped" further down are two events with different targets, not
// two spellings of one.
inline constexpr AnalyticsEvent GP_Car_Swiped_Btn{"GP_Car_Swiped_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent GP_Complete_2x_Btn{"GP_Complete_2x_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent GP_Complete_NoThanks_Btn{"GP_Complete_NoThanks_Btn",
                                                         EventTarget::Both};
// First of the ten decline names. They mirror the ten accept names above word for word, including
// "_Btn" on the boat entry alone.
inline constexpr AnalyticsEvent GP_Decline_Boat_Missions_Btn{"GP_Decline_Boat_Missions_Btn",
                                                             EventTarget::Both};
inline constexpr AnalyticsEvent GP_Decline_Helicopter_Chase_Missions{
    "GP_Decline_Helicopter_Chase_Missions", EventTarget::Both};
inline constexpr AnalyticsEvent GP_Decline_Helicopter_Missions{"GP_Decline_Helicopter_Missions",
                                                               EventTarget::Both};
inline constexpr AnalyticsEvent GP_Decline_Mission_Accident_Car{"GP_Decline_Mission_Accident_Car",
                                                                EventTarget::Both};
inline constexpr AnalyticsEvent GP_Decline_Mission_Bank_Robbery{"GP_Decline_Mission_Bank_Robbery",
                                                                EventTarget::Both};
inline constexpr AnalyticsEvent GP_Decline_Mission_Bomb_Blast{"GP_Decline_Mission_Bomb_Blast",
                                                              EventTarget::Both};
inline constexpr AnalyticsEvent GP_Decline_Mission_Kidnap{"GP_Decline_Mission_Kidnap",
                                                          EventTarget::Both};
inline constexpr AnalyticsEvent GP_Decline_Mission_Person_Drug{"GP_Decline_Mission_Person_Drug",
                                                               EventTarget::Both};
inline constexpr AnalyticsEvent GP_Decline_Mission_Plane_Crash{"GP_Decline_Mission_Plane_Crash",
                                                               EventTarget::Both};
inline constexpr AnalyticsEvent GP_Decline_Mission_Smuggling{"GP_Decline_Mission_Smuggling",
                                                             EventTarget::Both};
// Writes "GamePlay" with a capital P, as the two settings entries below do, whereas
// Gameplay_Started has a small one.
inline constexpr AnalyticsEvent GP_GamePlay_To_Main_Menu_Btn{"GP_GamePlay_To_Main_Menu_Btn",
                                                             EventTarget::Both};
inline constexpr AnalyticsEvent GP_Game_Pause_Btn{"GP_Game_Pause_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent GP_Heli_Machine_Gun_Refill_Btn{"GP_Heli_Machine_Gun_Refill_Btn",
                                                               EventTarget::Both};
// Spelled "Refill" like the machine gun entry above, while the next entry has "Refil" with one l;
// each has to be used as it stands to be found.
inline constexpr AnalyticsEvent GP_Heli_Missile_Refill_Btn{"GP_Heli_Missile_Refill_Btn",
                                                           EventTarget::Both};
// The constant and its text share the same spelling, so a sender that uses the constant cannot get
// it wrong; only a name typed into a button and sent through LogBoth can.
inline constexpr AnalyticsEvent GP_Heli_Refil_On_Add_Btn{"GP_Heli_Refil_On_Add_Btn",
                                                         EventTarget::Both};
inline constexpr AnalyticsEvent GP_Heli_Repair_On_Add_Btn{"GP_Heli_Repair_On_Add_Btn",
                                                          EventTarget::Both};
// Enter and exit write "Helicopter" in full, while the refill and repair entries shorten it to
// "Heli". A filter needs both forms to catch them all.
inline constexpr AnalyticsEvent GP_Helicopter_Enter_Btn{"GP_Helicopter_Enter_Btn",
                                                        EventTarget::Both};
inline constexpr AnalyticsEvent GP_Helicopter_Exit_Btn{"GP_Helicopter_Exit_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent GP_Ramp_Instantiate_Btn{"GP_Ramp_Instantiate_Btn",
                                                        EventTarget::Both};
// One letter from the next entry, "Mission" against "Missions". Both names are known, so mixing
// them up gives no warning.
inline constexpr AnalyticsEvent GP_Restart_Same_Mission_Btn{"GP_Restart_Same_Mission_Btn",
                                                            EventTarget::Both};
inline constexpr AnalyticsEvent GP_Restart_Same_Missions_Btn{"GP_Restart_Same_Missions_Btn",
                                                             EventTarget::Both};
inline constexpr AnalyticsEvent GP_Resume_Btn{"GP_Resume_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent GP_Setting_In_GamePlay_Btn{"GP_Setting_In_GamePlay_Btn",
                                                           EventTarget::Both};
inline constexpr AnalyticsEvent GP_Setting_Save_GamePlay_Btn{"GP_Setting_Save_GamePlay_Btn",
                                                             EventTarget::Both};
// Has no "_Btn" ending, and unlike the speed mission names further down it goes to both services.
inline constexpr AnalyticsEvent GP_Speed_Capture_Camera{"GP_Speed_Capture_Camera",
                                                        EventTarget::Both};
inline constexpr AnalyticsEvent GP_Spike_Strip_Instantiate_Btn{"GP_Spike_Strip_Instantiate_Btn",
                                                               EventTarget::Both};
inline constexpr AnalyticsEvent GP_Character_Changed_By_Env{"GP_Character_Changed_By_Env",
                                                            EventTarget::Both};
// Says that the pet was changed but not which one. The names from PetMblName carry the pet, and
// being plain strings they have no target of their own.
inline constexpr AnalyticsEvent GP_Pet_Changed_By_Mbl{"GP_Pet_Changed_By_Mbl", EventTarget::Both};
// "Spawan" is the text as sent; a name with the usual spelling would be unknown to find.
inline constexpr AnalyticsEvent GP_Mobile_Spawan_Helicopter{"GP_Mobile_Spawan_Helicopter",
                                                            EventTarget::Both};
inline constexpr AnalyticsEvent GP_Offers_Car_Clicked_Btn{"GP_Offers_Car_Clicked_Btn",
                                                          EventTarget::Both};
inline constexpr AnalyticsEvent GP_Car_Fuel_Addition_Btn{"GP_Car_Fuel_Addition_Btn",
                                                         EventTarget::Both};
inline constexpr AnalyticsEvent GP_Coin_Addition_Btn{"GP_Coin_Addition_Btn", EventTarget::Both};
// One of three free cash names: this one, GP_Free_Cash_On_Ad_Btn and GP_Free_Cash_Panel_Off_Btn.
// They share an opening, so only the full text tells them apart.
inline constexpr AnalyticsEvent GP_Free_Cash_On_Phone_Btn{"GP_Free_Cash_On_Phone_Btn",
                                                          EventTarget::Both};
inline constexpr AnalyticsEvent GP_Nos_Addition_Btn{"GP_Nos_Addition_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent GP_Nos_Pressed_Btn{"GP_Nos_Pressed_Btn", EventTarget::Both};
// The bike has its own entry, so GP_Nos_Pressed_Btn does not cover both kinds of vehicle by name.
inline constexpr AnalyticsEvent GP_Bike_Nos_Pressed_Btn{"GP_Bike_Nos_Pressed_Btn",
                                                        EventTarget::Both};
inline constexpr AnalyticsEvent GP_Free_Cash_On_Ad_Btn{"GP_Free_Cash_On_Ad_Btn", EventTarget::Both};
inline constexpr AnalyticsEvent GP_Free_Cash_Panel_Off_Btn{"GP_Free_Cash_Panel_Off_Btn",
                                                           EventTarget::Both};

// Motorbike buttons of the bike's own HUD.
inline constexpr AnalyticsEvent GP_Bike_Jump_Value_Btn{"GP_Bike_Jump_Value_Btn", EventTarget::Both};
// "Rest" is the spelling in both the constant and the text, and a lookup of "GP_Reset_Bike_Btn"
// returns null.
inline constexpr AnalyticsEvent GP_Rest_Bike_Btn{"GP_Rest_Bike_Btn", EventTarget::Both};
// The car's counterpart is GP_Car_Siren_On_Off_Btn, so swapping "Bike" for "Car" in this name does
// not give a known event.
inline constexpr AnalyticsEvent GP_Bike_Siren_Btn{"GP_Bike_Siren_Btn", EventTarget::Both};

// Gameplay, cloud only.
inline constexpr AnalyticsEvent Gameplay_Started{"Gameplay_Started", EventTarget::Cloud};
inline constexpr AnalyticsEvent Car_Exit{"Car_Exit", EventTarget::Cloud};
inline constexpr AnalyticsEvent Bike_Exit{"Bike_Exit", EventTarget::Cloud};
// Cloud only, while GP_Ramp_Instantiate_Btn goes to both services, so the game service knows of
// ramps only through that button.
inline constexpr AnalyticsEvent Police_Car_Ramp_Insit{"Police_Car_Ramp_Insit", EventTarget::Cloud};
// The three accept names write the same word as "Speen", "SPEED" and "Speed". A name built from
// the number, such as "Accept_Mission_Speed_" plus 150, would match only for 250.
inline constexpr AnalyticsEvent Accept_Mission_Speen_150{"Accept_Mission_Speen_150",
                                                         EventTarget::Cloud};
inline constexpr AnalyticsEvent Accept_Mission_SPEED_200{"Accept_Mission_SPEED_200",
                                                         EventTarget::Cloud};
inline constexpr AnalyticsEvent Accept_Mission_Speed_250{"Accept_Mission_Speed_250",
                                                         EventTarget::Cloud};
inline constexpr AnalyticsEvent Decline_Mission_Speed_150{"Decline_Mission_Speed_150",
                                                          EventTarget::Cloud};
inline constexpr AnalyticsEvent Decline_Mission_Speed_200{"Decline_Mission_Speed_200",
                                                          EventTarget::Cloud};
// Leaves out "Mission" and has a small "speed", unlike the 150 and 200 entries, so all three
// decline names have to be picked by constant and not by pattern.
inline constexpr AnalyticsEvent Decline_speed_250{"Decline_speed_250", EventTarget::Cloud};
inline constexpr AnalyticsEvent CarSwaped{"CarSwaped", EventTarget::Cloud};
// For this and the next two entries the text has spaces where the constant has underscores.
// find("Fuel object Collect") succeeds, and find("Fuel_object_Collect") returns null.
inline constexpr AnalyticsEvent Fuel_object_Collect{"Fuel object Collect", EventTarget::Cloud};
inline constexpr AnalyticsEvent Cash_object_Collect{"Cash object Collect", EventTarget::Cloud};
inline constexpr AnalyticsEvent Nos_object_Collect{"Nos object Collect", EventTarget::Cloud};
inline constexpr AnalyticsEvent Car_Unlock_Through_Ad{"Car_Unlock_Through_Ad", EventTarget::Cloud};
// Close to GP_Character_Changed_By_Env and GP_Pet_Changed_By_Mbl, but without "GP_" and for the
// cloud only. The pet's own name travels in the string from PetEnvName.
inline constexpr AnalyticsEvent Pet_Changed_By_Env{"Pet_Changed_By_Env", EventTarget::Cloud};
inline constexpr AnalyticsEvent Dog_Collect_Ball{"Dog_Collect_Ball", EventTarget::Cloud};
// Names no vehicle; the vehicle is told by the Car1 to Bike1 entries that VehicleFromPhone picks.
inline constexpr AnalyticsEvent Get_Car_From_Mobile{"Get_Car_From_Mobile", EventTarget::Cloud};
// These short names double as lookup keys: VehicleFromPhone compares the vehicle name it is given
// with this text. Changing the text would change both the event sent and the vehicle names that
// are recognised.
inline constexpr AnalyticsEvent Car1{"Car1", EventTarget::Cloud};
inline constexpr AnalyticsEvent Car2{"Car2", EventTarget::Cloud};
inline constexpr AnalyticsEvent Car3{"Car3", EventTarget::Cloud};
inline constexpr AnalyticsEvent Car4{"Car4", EventTarget::Cloud};
inline constexpr AnalyticsEvent Car5{"Car5", EventTarget::Cloud};
inline constexpr AnalyticsEvent Car6{"Car6", EventTarget::Cloud};
inline constexpr AnalyticsEvent Car7{"Car7", EventTarget::Cloud};
inline constexpr AnalyticsEvent Car8{"Car8", EventTarget::Cloud};
// Last car that VehicleFromPhone knows. A tenth needs a constant here, an entry in that function's
// list and one in the table behind all().
inline constexpr AnalyticsEvent Car9{"Car9", EventTarget::Cloud};
// Shares the lookup list with the cars, so VehicleFromPhone("Bike1") returns this entry and
// "Bike2" returns null.
inline constexpr AnalyticsEvent Bike1{"Bike1", EventTarget::Cloud};
inline constexpr AnalyticsEvent RemoveAdsFor15minutes{"RemoveAdsFor15minutes", EventTarget::Cloud};

// Ads.
inline constexpr AnalyticsEvent impressionCall{"impressionCall", EventTarget::Cloud};
// The only fixed name written wholly in small letters; "Ad_Impression" would not be found.
inline constexpr AnalyticsEvent ad_impression{"ad_impression", EventTarget::Cloud};

// Names built at run time, all sent to the cloud service only unless said otherwise.
inline constexpr const char* Pet_Env_Name = "Pet_Env_Name";
// Ends without an underscore, unlike the level prefixes, so the pet's name follows the last letter
// at once.
inline constexpr const char* Pet_Mbl_Name = "Pet_Mbl_Name";
// "Pet_Env_Name" or "Pet_Mbl_Name" followed directly by the chosen pet's name.
std::string PetEnvName(const std::string& pet);
// PetMblName("Rex") returns "Pet_Mbl_NameRex", which isKnown accepts by its prefix without
// checking that such a pet exists.
std::string PetMblName(const std::string& pet);
// "DR_Day_<day>_Claim" for days 1 to 7; null for any other day.
const AnalyticsEvent* DayClaim(int day);
// "Car1" to "Car9" for cars, "Bike1" for the motorbike, called by phone; nothing for others.
const AnalyticsEvent* VehicleFromPhone(const std::string& name);
// Progression names: prefix + mode + "_Level_" + level, e.g. "LevelStarted_Race_Level_3".
std::string LevelStarted(const std::string& mode, int level);
// Takes the same mode and number as LevelStarted, so a start and its result differ only in the
// prefix: "LevelFail_Race_Level_3".
std::string LevelFail(const std::string& mode, int level);
// Pass the mode spelled exactly as for LevelStarted; it is copied as given, so "race" and "Race"
// would become two separate events.
std::string LevelComplete(const std::string& mode, int level);
// The number is printed as passed, with no shift: a level counted from 0 gives
// "LevelPaused_Race_Level_0", so the four builders must be given the same numbering.
std::string LevelPaused(const std::string& mode, int level);

// Every fixed name, in the order above.
std::span<const AnalyticsEvent* const> all();
// The fixed event of that exact name, or null.
const AnalyticsEvent* find(std::string_view name);
// A fixed name, or one built by the builders above.
bool isKnown(std::string_view name);

}  // namespace AnalyticsEvents

}  // namespace game
