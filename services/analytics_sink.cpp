/*
 * Gives each dependency status its name for log lines.
 */
#include "services/analytics_sink.h"

namespace slowshot {

std::string_view ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableOther:
            break;
    }
    // A value outside the enumerators ends here too, so the caller still gets a text.
    return "UnavailableOther";
}

}  // namespace slowshot
