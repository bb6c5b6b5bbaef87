/*
 * Gives the text for each dependency status.
 */
#include "packages/analytics/remote_config.h"

namespace bl::analytics {

const char* dependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            // This text has a lower-case "r" in "required", unlike the enumerator, so code that
            // compares the text must use this spelling.
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // A value outside the enumerators reads as the general "other" status.
    return "UnavailableOther";
}

}  // namespace bl::analytics
