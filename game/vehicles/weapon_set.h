#pragma once

namespace game {

// The helicopter and the boat carry the same weapons and fight the same enemies; these are the
// points where the two sets differ.
enum class WeaponSet { Helicopter, Boat };

struct WeaponSetRules {
    const char* playerTag;    // the tag enemy missiles and pick-ups look for
    float machinegunImpulse;  // the push a bullet leaves the muzzle with
    float missileImpulse;     // the push a missile leaves its pod with
    int machinegunRedAt;      // the bullet label turns red at exactly this count
    int missileRedAt;         // the missile label turns red at exactly this count
    int machinegunRefill;     // bullets given back at once when empty (0: stays empty)
    int missileRefill;        // missiles given back at once when empty
    const char* emptyMachinegunLog;
    float missileDamageRadius;  // a player missile hurts every enemy this close
    float enemyAimHeight;       // enemies aim this far above the player
};

inline constexpr WeaponSetRules kHelicopterRules{"Helicopter",      100, 90, 5, 5, 0, 0,
                                                 "Ammo_Machinegun", 15,  5};
inline constexpr WeaponSetRules kBoatRules{"Boat", 15, 120, 20, 5, 240, 40, "Ammo", 5, 3};

constexpr const WeaponSetRules& rulesOf(WeaponSet set) {
    return set == WeaponSet::Boat ? kBoatRules : kHelicopterRules;
}

}  // namespace game
