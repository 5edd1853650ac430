/*
 * Wires the analytics part together: the settings decide which sinks exist, and the manager gets
 * them with a clock and the preference store and is started before it is returned. The file sink
 * goes in ahead of the uploader. With neither a data folder nor an upload address the manager
 * starts with an empty sink list.
 */
#include "services/create_analytics.h"

#include <cstdint>
#include <random>

#include "engine/core/random.h"
#include "engine/net/http_client.h"
#include "engine/platform/preferences.h"
#include "meta/wall_clock.h"

namespace slowshot {

std::string BuiltInAnalyticsUrl() { return SLOWSHOT_ANALYTICS_URL; }

std::shared_ptr<AnalyticsManager> CreateAnalytics(const AnalyticsSettings& settings, const Services& services,
                                                  std::shared_ptr<engine::IHttpClient> http,
                                                  std::function<void()> onInitialized) {
    engine::PreferenceStore& prefs = engine::Preferences::Store();
    std::vector<std::unique_ptr<IAnalyticsSink>> sinks;
    if (settings.dataFolder)
        sinks.push_back(std::make_unique<JsonLinesFileSink>(
            JsonLinesFileSink::Settings{*settings.dataFolder, settings.maxFileBytes, settings.keptOldFiles}));
    if (!settings.uploadUrl.empty()) {
        AnalyticsUploader::Settings upload = settings.upload;
        // Replaces any address already in `upload`; the caller's settings stay as they were,
        // because this is a copy.
        upload.url = settings.uploadUrl;
        if (!http) http = engine::CreateHttpClient();
        // A source of its own: retries must not shift the draws a seeded run's gameplay makes.
        auto random = std::make_shared<engine::SeededRandomSource>(std::random_device{}());
        // The lambda shares ownership of the source, so the source lives as long as the lambda
        // does and copies of it draw from one sequence.
        sinks.push_back(std::make_unique<AnalyticsUploader>(
            std::move(upload), std::move(http), prefs,
            [random] { return static_cast<float>(random->NextU32()) / static_cast<float>(UINT32_MAX); }));
    }
    auto manager = std::make_shared<AnalyticsManager>(
        services, std::move(sinks), std::move(onInitialized),
        [clock = SystemWallClock()] { return clock.UtcNow(); }, prefs);
    manager->Start(settings.checkOn);
    return manager;
}

}  // namespace slowshot
