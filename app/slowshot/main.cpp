// The game: a window on the desktop, or headless for tests and simulations.
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "app/slowshot/app_options.h"
#include "app/slowshot/skeleton_viewer.h"
#include "core/game_manager.h"
#include "core/game_scenes.h"
#include "core/scene_name.h"
#include "core/str_layer.h"
#include "engine/audio/audio.h"
#include "engine/audio/backend_sdl_audio.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scripted_events.h"
#include "engine/core/time.h"
#include "engine/platform/backend_sdl_events.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/render/backend_null.h"
#include "engine/render/backend_sdl_software.h"
#include "engine/render/backend_sdl_window.h"
#include "fx/audio_manager.h"
#include "meta/config_data_manager.h"

namespace {

using slowshot::app::AppOptions;

struct Host {
    std::unique_ptr<engine::IRenderBackend> backend;
    std::unique_ptr<engine::IPlatformEvents> events;
};

Host MakeHeadlessHost(const AppOptions& o) {
    Host host;
    auto events = std::make_unique<engine::ScriptedEvents>();
    for (int64_t frame : o.taps)
        events->Tap(frame, {static_cast<float>(o.width) * 0.5f, static_cast<float>(o.height) * 0.5f});
    host.events = std::move(events);
    if (o.screenshot) {
        std::string error;
        host.backend = engine::SdlSoftwareBackend::Create(o.width, o.height, &error);
        if (!host.backend)
            std::fprintf(stderr, "slowshot: cannot draw headless (%s); no screenshot\n", error.c_str());
    }
    if (!host.backend) host.backend = std::make_unique<engine::NullRenderBackend>(o.width, o.height);
    return host;
}

std::optional<Host> MakeWindowHost(const AppOptions& o) {
    std::string error;
    auto window = engine::SdlWindowBackend::Create("Slowshot", o.width, o.height, &error);
    if (!window) {
        std::fprintf(stderr, "slowshot: no window (%s): playing headless\n", error.c_str());
        return std::nullopt;
    }
    auto events = engine::SdlPlatformEvents::Create(&error);
    if (!events) {
        std::fprintf(stderr, "slowshot: no input (%s): playing headless\n", error.c_str());
        return std::nullopt;
    }
    events->SetWindowSize(window->width(), window->height());
    Host host;
    host.backend = std::move(window);
    host.events = std::move(events);
    return host;
}

int64_t RunFrames(engine::Engine& engine, const AppOptions& o, bool headless) {
    using Clock = std::chrono::steady_clock;
    int64_t frames = 0;
    auto last = Clock::now();
    while (!engine.quitRequested() && (!o.frames || frames < *o.frames)) {
        if (headless) {
            engine.Frame(o.headlessDelta);
        } else {
            const auto now = Clock::now();
            const float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            engine.Frame(dt);
            // Vsync usually paces the loop; this keeps a window without it near the target rate.
            const auto budget = std::chrono::duration<double>(1.0 / engine::Application::targetFrameRate());
            const auto spent = Clock::now() - now;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
        ++frames;
    }
    return frames;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = slowshot::app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "slowshot: %s\n%s", parsed.error.c_str(), slowshot::app::Usage().c_str());
        return 2;
    }
    AppOptions o = parsed.options;
    if (o.help) {
        std::printf("%s", slowshot::app::Usage().c_str());
        return 0;
    }

    engine::Random::SetSource(
        std::make_unique<engine::SeededRandomSource>(o.seed ? *o.seed : std::random_device{}()));
    auto prefs = engine::OpenPreferenceStore(o.dataDir);
    engine::Preferences::Install(std::move(prefs.store));
    engine::Device::Current().installId = engine::Device::LoadOrCreateInstallId(engine::Preferences::Store());

    std::optional<Host> host;
    if (!o.headless) host = MakeWindowHost(o);
    const bool headless = !host;
    if (!host) host = MakeHeadlessHost(o);
    engine::Application::SetHeadless(headless);
    if (!headless) {
        std::string error;
        if (auto device = engine::SdlAudioBackend::Create(&error))
            engine::Audio::Install(std::move(device));
        else
            std::fprintf(stderr, "slowshot: no sound (%s): playing silent\n", error.c_str());
    }
    engine::Device::Current().screenWidth = host->backend->width();
    engine::Device::Current().screenHeight = host->backend->height();

    int64_t frames = 0;
    std::string lastScene;
    {
        engine::Engine engine;
        engine.SetRenderBackend(host->backend.get());
        engine.SetPlatformEvents(host->events.get());
        slowshot::RegisterGameLayers();
        slowshot::RegisterGameScenes(engine);
        // Bad configuration is a broken build: say which file and field, and stop.
        const auto config = slowshot::ConfigDataManager::Instance().LoadAll();
        if (!config.ok()) {
            std::fprintf(stderr, "slowshot: cannot start: %s\n", config.Message().c_str());
            return 1;
        }
        // Renders the sounds now; the menu music starts with the first frame.
        slowshot::AudioManager::Instance();
        if (o.viewSkeleton) {
            std::string error;
            if (!slowshot::app::RegisterSkeletonViewer(
                    engine, {*o.viewSkeleton, o.viewAnimation, o.viewSkin, o.viewWeapon, o.viewSheet},
                    &error)) {
                std::fprintf(stderr, "slowshot: cannot show the skeleton: %s\n", error.c_str());
                return 1;
            }
            engine.LoadSceneNow(slowshot::app::kSkeletonViewerScene);
        } else {
            engine.LoadSceneNow(slowshot::ToString(slowshot::SceneName::SplashScreen));
        }
        frames = RunFrames(engine, o, headless);
        lastScene = engine.activeScene().name();
        if (const auto* game = engine.FindFirstObjectOfType<slowshot::GameManager>())
            lastScene += ", state " + std::string(slowshot::ToString(game->State()));
        if (o.screenshot && !host->backend->SaveScreenshot(*o.screenshot)) return 1;
    }
    engine::Audio::Install(nullptr);  // close the device while SDL is still up
    std::printf("slowshot: %lld frames%s; scene %s\n", static_cast<long long>(frames),
                headless ? " (headless)" : "", lastScene.c_str());
    if (o.screenshot) std::printf("slowshot: frame written to %s\n", o.screenshot->c_str());
    return 0;
}
