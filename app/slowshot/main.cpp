// The game: a window on the desktop, or headless for tests and simulations.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <thread>

#include "app/slowshot/app_options.h"
#include "app/slowshot/autoplay_runner.h"
#include "app/slowshot/overlaid_events.h"
#include "app/slowshot/script.h"
#include "app/slowshot/script_runner.h"
#include "app/slowshot/skeleton_viewer.h"
#include "app/slowshot/state_log.h"
#include "common/scene_name.h"
#include "common/services/services.h"
#include "common/str_layer.h"
#include "engine/audio/audio.h"
#include "engine/audio/backend_sdl_audio.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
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
#include "engine/ui/ui_system.h"
#include "fx/audio_manager.h"
#include "game/app_services.h"
#include "game/game_manager.h"
#include "game/game_scene.h"
#include "game/game_scenes.h"
#include "level/map_manager.h"
#include "level/trigger_gizmo.h"
#include "meta/config_data_manager.h"
#include "meta/level_selection.h"
#include "meta/profile_assistant.h"
#include "services/create_analytics.h"
#include "services/remote_config.h"

namespace {

using slowshot::app::AppOptions;

// The two raw pointers lead into objects the unique_ptrs own: `screen` into `backend`, `script`
// into `events`. Moving a Host moves only the ownership, so both stay valid. Members are destroyed
// in reverse order, which ends `events` before the `window` that an overlay in it refers to; keep
// `window` declared above `events`.
struct Host {
    std::unique_ptr<engine::IRenderBackend> backend;
    std::unique_ptr<engine::IPlatformEvents> window;  ///< under the overlay, when there is one
    std::unique_ptr<engine::IPlatformEvents> events;
    /// The window, when there is one: F11 flips it between full screen and a window.
    engine::SdlWindowBackend* screen = nullptr;
    /// Where scripted touches go: the headless script, or the overlay on the window's events.
    engine::ScriptedEvents* script = nullptr;
};

bool Autoplay(const AppOptions& o) { return o.autoplay != AppOptions::Autoplay::None; }

/// `draws`: frames are drawn (for a screenshot), not only simulated.
Host MakeHeadlessHost(const AppOptions& o, bool draws) {
    Host host;
    auto events = std::make_unique<engine::ScriptedEvents>();
    // Each --tap frame becomes a touch in the middle of the screen: at 400 by 800 it lands on
    // (200, 400).
    for (int64_t frame : o.taps)
        events->Tap(frame, {static_cast<float>(o.width) * 0.5f, static_cast<float>(o.height) * 0.5f});
    // Taken before the move below, which empties `events` but leaves the object where it is.
    host.script = events.get();
    host.events = std::move(events);
    if (draws) {
        std::string error;
        host.backend = engine::SdlSoftwareBackend::Create(o.width, o.height, &error);
        if (!host.backend)
            std::fprintf(stderr, "slowshot: cannot draw headless (%s); no screenshot\n", error.c_str());
    }
    // Reached both when nothing is to be drawn and when the software renderer could not be made,
    // so a headless host is handed back with a backend in either case.
    if (!host.backend) host.backend = std::make_unique<engine::NullRenderBackend>(o.width, o.height);
    return host;
}

// An empty result is not fatal: main then builds a headless host instead. If the input fails after
// the window was made, the local `window` closes it on return, so no window lingers during the
// headless run.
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
    // The size and the `screen` pointer are both read from `window` before it is moved into the
    // host and becomes null.
    events->SetWindowSize(window->width(), window->height());
    Host host;
    host.screen = window.get();
    host.backend = std::move(window);
    // In a plain window `script` stays null. That holds because main dereferences it only for the
    // autoplay or a script, the same condition as here; a new user of scripted input has to be
    // added to this test.
    if (Autoplay(o) || o.script) {
        // The bot's or the script's events lie over the window's own, so they play where they can be watched.
        auto overlaid = std::make_unique<slowshot::app::OverlaidEvents>(*events);
        host.script = &overlaid->script();
        // The overlay keeps a reference to these events, so the host must own them for as long as
        // the overlay lives.
        host.window = std::move(events);
        host.events = std::move(overlaid);
    } else {
        host.events = std::move(events);
    }
    return host;
}

/// The levels the autoplay plays, in catalogue order; an error line when there is none to play.
std::vector<slowshot::app::AutoplayLevel> PlanLevels(const AppOptions& o, std::string& error) {
    using slowshot::GameMode;
    std::vector<slowshot::app::AutoplayLevel> levels;
    // A single named level needs no catalogue here, because main has already put it through
    // RefuseLevel.
    if (o.level) {
        levels.push_back({o.mode.value_or(GameMode::Normal), *o.level});
        return levels;
    }
    // Without --mode both catalogues are played, the normal one first; with it, only the catalogue
    // of that mode.
    std::vector<GameMode> modes{GameMode::Normal, GameMode::Head_Shot};
    if (o.mode) modes = {*o.mode};
    for (GameMode mode : modes) {
        const slowshot::MapData catalogue = slowshot::MapManager::LoadCatalogue(
            mode == GameMode::Head_Shot ? slowshot::MapManager::kHeadShotMapDataPath
                                        : slowshot::MapManager::kNormalMapDataPath);
        for (const slowshot::Chapter& chapter : catalogue.chapters)
            for (const slowshot::MapReferent& map : chapter.maps) levels.push_back({mode, map.id});
    }
    // `error` is written only in this case, so callers test the returned list and not the text.
    if (levels.empty()) error = "no level to play: the catalogue is empty";
    return levels;
}

/// Why level `level` of `mode` cannot be played, or empty when its catalogue holds it.
std::string RefuseLevel(slowshot::GameMode mode, int32_t level) {
    const bool headShot = mode == slowshot::GameMode::Head_Shot;
    const slowshot::MapData catalogue = slowshot::MapManager::LoadCatalogue(
        headShot ? slowshot::MapManager::kHeadShotMapDataPath : slowshot::MapManager::kNormalMapDataPath);
    // Finding a chapter for the level is the whole test. Otherwise the text names the level, the
    // mode and the catalogue's size, ending for instance in "(it holds 1 level)" or "(it holds 12
    // levels)".
    if (catalogue.GetChapter(level)) return {};
    const int count = catalogue.levelCount();
    return "--level " + std::to_string(level) + ": the " + slowshot::app::ModeName(mode) +
           " catalogue has no such level (it holds " + std::to_string(count) +
           (count == 1 ? " level)" : " levels)");
}

/// What runs after each frame; returning false ends the run.
using AfterFrame = std::vector<std::function<bool()>>;

/// Frames until the engine quits, --frames is reached, or one of `afterFrame` says stop.
int64_t RunFrames(engine::Engine& engine, const AppOptions& o, bool headless, const AfterFrame& afterFrame) {
    using Clock = std::chrono::steady_clock;
    int64_t frames = 0;
    // Started just before the loop, so the first windowed delta covers only the moment since this
    // line and not the loading done before it.
    auto last = Clock::now();
    // A quit is noticed here, between frames: the frame that asked for it is still completed,
    // counted and followed by its after-frame steps. Without --frames there is no limit.
    while (!engine.quitRequested() && (!o.frames || frames < *o.frames)) {
        if (headless) {
            // Headless frames all advance by the same delta and are not paced, so game time does
            // not depend on how fast the machine runs.
            engine.Frame(o.headlessDelta);
        } else {
            // The delta runs from the start of one frame to the start of the next, so it includes
            // the sleep and the after-frame steps of the previous round.
            const auto now = Clock::now();
            const float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            engine.Frame(dt);
            // Vsync usually paces the loop; this keeps a window without it near the target rate.
            const auto budget = std::chrono::duration<double>(1.0 / engine::Application::targetFrameRate());
            // At a target of 50 frames a second the budget is 20 ms; a frame that took 12 ms
            // sleeps for the other 8. A sleep that overshoots is made good by the next delta,
            // which measures real time.
            const auto spent = Clock::now() - now;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
        ++frames;
        bool goOn = true;
        // step() stands left of && so that every step runs even after an earlier one said stop.
        // Turned round, the first false would skip the remaining steps for that last frame.
        for (const auto& step : afterFrame) goOn = step() && goOn;
        if (!goOn) break;
    }
    return frames;
}

}  // namespace

int main(int argc, char** argv) {
    // Read before anything else, so the first-frame time logged later includes option parsing,
    // configuration and scene loading.
    const auto launched = std::chrono::steady_clock::now();
    auto parsed = slowshot::app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "slowshot: %s\n%s", parsed.error.c_str(), slowshot::app::Usage().c_str());
        // Exit code 2 is used for a request that cannot be followed: bad options, a bad script, a
        // refused level, nothing to autoplay or an unwritable state log. Failures in
        // configuration, the skeleton viewer or the final screenshot return 1.
        return 2;
    }
    AppOptions o = parsed.options;
    if (o.help) {
        std::printf("%s", slowshot::app::Usage().c_str());
        return 0;
    }
    if (o.verbose) engine::Log::SetStderrThreshold(engine::LogLevel::Info);

    // With --seed the random source starts from the same value on each run; without it the seed
    // comes from the system.
    engine::Random::SetSource(
        std::make_unique<engine::SeededRandomSource>(o.seed ? *o.seed : std::random_device{}()));
    auto prefs = engine::OpenPreferenceStore(o.dataDir);
    // Only the store is moved out; `persistent` and `folder` are still read from `prefs` below.
    // The install has to come before the installation id is loaded, since that goes through
    // Preferences::Store().
    engine::Preferences::Install(std::move(prefs.store));
    // Events are kept where the saves are; a run without a saved profile keeps none.
    const std::optional<std::filesystem::path> dataFolder =
        prefs.persistent ? std::optional(prefs.folder) : std::nullopt;
    engine::Device::Current().installId = engine::Device::LoadOrCreateInstallId(engine::Preferences::Store());

    std::optional<slowshot::app::Script> script;
    // The script is parsed before a window is opened, so a mistake in it ends the run with its
    // message and nothing flashes up on screen.
    if (o.script) {
        auto loaded = slowshot::app::LoadScript(*o.script);
        if (!loaded.error.empty()) {
            std::fprintf(stderr, "slowshot: %s\n", loaded.error.c_str());
            return 2;
        }
        script = std::move(loaded.script);
    }

    std::optional<Host> host;
    if (!o.headless) host = MakeWindowHost(o);
    // Says what the run turned out to be, not what was asked for: a failed window makes it true
    // without --headless. Code below should test this and not `o.headless`.
    const bool headless = !host;
    // Drawing is asked for only when a picture will be wanted, either the final --screenshot or
    // one taken by a script step.
    if (!host) host = MakeHeadlessHost(o, o.screenshot || (script && script->hasScreenshots()));
    engine::Application::SetHeadless(headless);
    if (!headless) {
        std::string error;
        // A missing sound device costs only a message and the game goes on. Headless runs do not
        // try to open one.
        if (auto device = engine::SdlAudioBackend::Create(&error))
            engine::Audio::Install(std::move(device));
        else
            std::fprintf(stderr, "slowshot: no sound (%s): playing silent\n", error.c_str());
    }
    // The size comes from the backend that was created, not from the options.
    engine::Device::Current().screenWidth = host->backend->width();
    engine::Device::Current().screenHeight = host->backend->height();

    int64_t frames = 0;
    int exitCode = 0;
    std::string lastScene;
    {
        // This block bounds the engine's life. The engine is given raw pointers to the host's
        // backend and events, so the host is declared outside and outlives it on every return
        // path. What the final report prints is also declared outside, because the engine is gone
        // by then.
        engine::Engine engine;
        engine.SetRenderBackend(host->backend.get());
        engine.SetPlatformEvents(host->events.get());
        slowshot::RegisterGameLayers();
        auto services = std::make_shared<slowshot::Services>();
        slowshot::RegisterGameScenes(engine, services);
        // Bad configuration is a broken build: say which file and field, and stop.
        const auto config = slowshot::ConfigDataManager::Instance().LoadAll();
        if (!config.ok()) {
            std::fprintf(stderr, "slowshot: cannot start: %s\n", config.Message().c_str());
            return 1;
        }
        slowshot::MapGizmos::visible = o.gizmos;
        // The level to play, checked against its catalogue before anything starts.
        if (o.level) {
            const std::string refused = RefuseLevel(o.mode.value_or(slowshot::GameMode::Normal), *o.level);
            if (!refused.empty()) {
                std::fprintf(stderr, "slowshot: %s\n", refused.c_str());
                return 2;
            }
            slowshot::LevelSelection::Choose(o.mode.value_or(slowshot::GameMode::Normal), *o.level);
        } else if (o.mode) {
            // A mode without a level sets only the mode.
            slowshot::LevelSelection::ChooseMode(*o.mode);
        }
        // Declared outside the `if` because the after-frame step below refers to it throughout
        // RunFrames. Standing after the engine and the services it is given, it is destroyed
        // before them.
        std::optional<slowshot::app::AutoplayRunner> autoplay;
        if (Autoplay(o)) {
            std::string error;
            slowshot::app::AutoplayRunner::Settings settings;
            settings.levels = PlanLevels(o, error);
            if (settings.levels.empty()) {
                std::fprintf(stderr, "slowshot: %s\n", error.c_str());
                return 2;
            }
            settings.style = o.autoplay == AppOptions::Autoplay::Idle ? slowshot::AutoplayBot::Style::Idle
                                                                      : slowshot::AutoplayBot::Style::Fire;
            settings.seed = o.seed;
            settings.levelTimeoutSeconds = o.autoplayTimeout;
            // Uses the backend's real size, so the bot touches the middle of the screen that was
            // made.
            settings.touchPoint = {static_cast<float>(host->backend->width()) * 0.5f,
                                   static_cast<float>(host->backend->height()) * 0.5f};
            autoplay.emplace(engine, *host->script, *services, std::move(settings));
            autoplay->Begin();
        }
        // A device makes the clips on its worker from here, the menu music first; it starts playing
        // once made. Headless, no clip is made at all.
        slowshot::CreateAudioManager(*services);
        // An address given on the command line replaces the built-in one.
        slowshot::CreateOnlineServices(
            services, {o.remoteConfigUrl.value_or(slowshot::BuiltInRemoteConfigUrl()), dataFolder,
                       o.analyticsUrl.value_or(slowshot::BuiltInAnalyticsUrl())});
        {
            slowshot::AdsSettings ads;
            ads.video = slowshot::LocalVideoSettings::ForMode(o.ads);
            // A deployment's setting, not a secret built into the program.
            if (const char* key = std::getenv("SLOWSHOT_REWARDED_VIDEO_KEY")) ads.applicationKey = key;
            slowshot::CreateAdsManager(services, ads);
        }
        if (o.viewSkeleton) {
            std::string error;
            // The viewer's scene has to be registered before it is loaded by name. It takes the
            // place of the splash screen; the set-up above is the same for both.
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
        // Steps run in the order they are added: start-up time, state log, full-screen key,
        // autoplay, script. The state log therefore records a frame before the autoplay or the
        // script reacts to it.
        AfterFrame afterFrame;
        // What start-up costs, for the developer log (and the start-up bench, which reads it).
        afterFrame.push_back([&launched, first = true]() mutable {
            if (!first) return true;
            first = false;
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - launched);
            engine::Log::Info("slowshot: first frame after " + std::to_string(ms.count()) + " ms");
            return true;
        });
        std::optional<slowshot::app::StateLog> stateLog;
        if (o.stateLog) {
            stateLog.emplace(*o.stateLog, slowshot::app::StateLog::OfGameIn(engine));
            if (!stateLog->ok()) {
                std::fprintf(stderr, "slowshot: cannot write the state log %s\n",
                             o.stateLog->string().c_str());
                return 2;
            }
            // The comma discards what AfterFrame gives and returns true, so the log cannot end the
            // run.
            afterFrame.push_back([&] { return stateLog->AfterFrame(), true; });
        }
        if (host->screen)
            afterFrame.push_back([screen = host->screen] {
                if (engine::Input::Current().toggleFullscreen) screen->ToggleFullscreen();
                return true;
            });
        // This step passes on its result, so the autoplay can end the run by returning false.
        if (autoplay) afterFrame.push_back([&] { return autoplay->Step(); });
        // The interface installs its widget finder here; until then a click step only warns.
        // The player's click on a named widget: only one shown, interactable and on top counts.
        slowshot::app::ClickByName clickByName = [](std::string_view name) {
            return engine::ui::UiSystem::Get().ClickByName(name);
        };
        std::optional<slowshot::app::ScriptRunner> scriptRunner;
        if (script) {
            // A popup that cannot be opened is reported back as false, and OpenPopup is not called
            // for it.
            auto openPopup = [services](std::string_view name) {
                if (!services->popups().CanOpen(name)) return false;
                services->popups().OpenPopup(name);
                return true;
            };
            // As the game's video buttons do: a video that earned nothing says so in the warning.
            auto askForVideo = [services, &engine](std::function<void(bool)> answered) {
                services->rewardedVideo().ShowRewardBasedVideo(
                    [&engine, answered = std::move(answered)](bool rewarded) {
                        answered(rewarded);
                        if (rewarded) return;
                        if (auto* scene = engine.FindFirstObjectOfType<slowshot::GameScene>())
                            scene->OnShowWarning("Video ads is not ready yet.Please try again!", "Warning");
                    });
            };
            // The parsed script is moved into the runner, so `script` must not be read after this.
            scriptRunner.emplace(std::move(*script), *host->script, *host->backend, clickByName, openPopup,
                                 askForVideo);
            // `ends` is fixed here once: true only for a headless run without --frames. With
            // --frames 600 the frame count is left to end the run, and a window stays open after
            // the last step.
            afterFrame.push_back(
                [&, ends = headless && !o.frames] { return scriptRunner->AfterFrame(ends); });
        }
        frames = RunFrames(engine, o, headless, afterFrame);
        if (autoplay) {
            std::printf("%s\n", autoplay->Summary().c_str());
            exitCode = autoplay->ExitCode();
        }
        // When both an autoplay and a script ran, the script's code is the one returned.
        if (scriptRunner) exitCode = scriptRunner->ExitCode();
        lastScene = engine.activeScene().name();
        // Each part is added only if its object is found, giving a line such as the scene's name,
        // then ", state" and the state, then the mode and level of the current map.
        if (const auto* game = engine.FindFirstObjectOfType<slowshot::GameManager>())
            lastScene += ", state " + std::string(slowshot::ToString(game->State()));
        if (const auto* maps = engine.FindFirstObjectOfType<slowshot::MapManager>())
            if (const slowshot::Map* map = maps->currentMap())
                lastScene += std::string(", ") +
                             slowshot::app::ModeName(slowshot::ProfileAssistant::ActiveGameMode()) +
                             " level " + std::to_string(map->id);
        // Saved after the last frame, while the host's backend still holds it. A failure returns 1
        // at once, in place of any code from the autoplay or the script and without the closing
        // report.
        if (o.screenshot && !host->backend->SaveScreenshot(*o.screenshot)) return 1;
    }
    engine::Audio::Install(nullptr);  // close the device while SDL is still up
    // The cast matches %lld, since int64_t is not `long long` on every platform.
    std::printf("slowshot: %lld frames%s; scene %s\n", static_cast<long long>(frames),
                headless ? " (headless)" : "", lastScene.c_str());
    if (o.screenshot) std::printf("slowshot: frame written to %s\n", o.screenshot->c_str());
    return exitCode;
}
