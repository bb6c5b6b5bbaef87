#include "game/objectives/bus_stop_script.h"

#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "game/objectives/bus_stop_area_script.h"

namespace game {

void BusStopScript::awake() {
    if (!area) area = gameObject().getComponentInChildren<BusStopAreaScript>(true);
    if (area) {
        area->setDisabled(true);
        area->owner = this;
    }
}

void BusStopScript::StopDetected(BusStopAreaScript&) {
    if (!enabled) return;
    // The stop is the test drive's; nothing else reads it.
    (void)engine().store().getInt("testDrive");
    ++stops_;
}

}  // namespace game
