#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/analytics_manager.h"
#include "services/analytics_uploader.h"
#include "services/json_lines_file_sink.h"

namespace engine {
class IHttpClient;
}

namespace slowshot {

class Services;

/// What the analytics part is built from.
struct AnalyticsSettings {
    /// The data folder; the events file lives in it. Without one no file is written.
    std::optional<std::filesystem::path> dataFolder;
    uintmax_t maxFileBytes = 1u << 20;
    int keptOldFiles = 2;
    /// Where batches are posted; empty: nothing is uploaded.
    std::string uploadUrl;
    /// The uploader's other settings (its `url` is `uploadUrl`).
    AnalyticsUploader::Settings upload;
    AnalyticsManager::CheckOn checkOn = AnalyticsManager::CheckOn::Worker;
};

/// The analytics part with its sinks (the events file when there is a data folder, the uploader when
/// there is an address), over the system clock and the process's preference store, its dependency
/// check started. Install it with `services.Own<IAnalytics>(...)`. `http` carries the uploads (one is
/// made when null); `onInitialized` runs once it is initialised (the remote configuration's fetch).
std::shared_ptr<AnalyticsManager> CreateAnalytics(const AnalyticsSettings& settings, const Services& services,
                                                  std::shared_ptr<engine::IHttpClient> http,
                                                  std::function<void()> onInitialized);

/// The upload address the build was made with (CMake cache SLOWSHOT_ANALYTICS_URL); empty: none.
std::string BuiltInAnalyticsUrl();

}  // namespace slowshot
