/*
 * Handles one pick-up's single collection: a popup and an analytics event for each kind set, then
 * removal from the world.
 */
#include "game/objectives/collectables.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/services/analytics.h"
#include "game/vehicles/coll_controller.h"

namespace game {

void Collectables::onTriggerEnter(bl::Collider& other) {
    if (taken_ || other.isTrigger() || other.gameObject().tag() != "Player") return;
    // Set first, so another collider of the same car is turned away by the test above.
    taken_ = true;
    // May be null; the popups are then skipped, but logging and removal still happen.
    Coll_Controller* rewards = Coll_Controller::Instance.get();
    if (fuel) {
        if (rewards) rewards->FuelPanel();
        Analytics::Log(AnalyticsEvents::Fuel_object_Collect);
    }
    if (coin) {
        if (rewards) rewards->CoinPanel();
        Analytics::Log(AnalyticsEvents::Cash_object_Collect);
    }
    if (Nos) {
        if (rewards) rewards->NosPanel();
        Analytics::Log(AnalyticsEvents::Nos_object_Collect);
    }
    gameObject().world().destroy(gameObject());
}

}  // namespace game
