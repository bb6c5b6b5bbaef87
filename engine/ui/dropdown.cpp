/*
 * Checks a new index against the options before storing it, and opens or closes the list on a
 * click.
 */
#include "engine/ui/dropdown.h"

#include "engine/log/log.h"

namespace bl {

void Dropdown::setValue(int index) {
    if (index < 0 || index >= static_cast<int>(options.size())) {
        logError("drop-down '", gameObject().name(), "' has no option ", index);
        return;
    }
    if (index == value_) return;
    // Stored before notifying, so listeners that read value() see the new index.
    value_ = index;
    onValueChanged.invoke(value_);
}

void Dropdown::setValueWithoutNotify(int index) {
    if (index >= 0 && index < static_cast<int>(options.size())) value_ = index;
}

void Dropdown::onPointerClick(const PointerEvent&) {
    if (isInteractable()) expanded = !expanded;
}

}  // namespace bl
