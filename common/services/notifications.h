#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace slowshot {

/// One local notification to schedule on the device.
struct LocalNotification {
    int id = 0;
    std::string title;
    std::string body;
    std::chrono::seconds delay{0};  ///< delivered this long after now, local time
    std::string smallIcon = "notify_icon_small";
    std::string largeIcon = "notify_large_icon";
    std::optional<int> badge;  ///< none: no badge number
    bool reschedule = true;
    std::string channel;  ///< empty: the default channel
};

/// Local notifications (`NotificationsManager`).
class INotifications {
public:
    virtual ~INotifications() = default;
    virtual void SendNotification(const LocalNotification& notification) = 0;
};

}  // namespace slowshot
