#pragma once

#include <memory>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "services/local_video_settings.h"
#include "services/rewarded_video_provider.h"

namespace slowshot {

class RewardedClip;
class Services;

/// The game's own rewarded-video provider: it "loads" a video in `loadDelay` real seconds, which
/// fills by the fill rate (else it loads again), and shows the game's rewarded clip with its
/// jingle. A clip played to its end sends ended and rewarded, then closed; the close button sends
/// only closed. A show fails when nothing is loaded, by the show-failure rate, or when the clip
/// cannot be built. Loading holds while the application is paused; the clip plays on real time.
///
/// The application key is not needed here and is ignored.
class LocalVideoProvider : public engine::Component, public IRewardedVideoProvider {
public:
    /// Failure codes of `onShowFailed`.
    static constexpr int kNoVideoLoaded = 509;
    static constexpr int kShowFailed = 520;
    static constexpr int kNoClip = 521;

    /// `random` draws the fills and failures; the services' audio plays the jingle.
    LocalVideoProvider(LocalVideoSettings settings, std::unique_ptr<engine::IRandomSource> random,
                       std::shared_ptr<Services> services);
    ~LocalVideoProvider() override;

    void Update() override;
    void OnDestroy() override;

    void SetEvents(RewardedVideoEvents events) override { events_ = std::move(events); }
    void SetUserId(std::string_view userId) override { userId_ = std::string(userId); }
    void Init(std::string_view applicationKey) override;
    void ValidateIntegration() override;
    bool isRewardedVideoAvailable() const override { return available_; }
    void ShowRewardedVideo(VideoShowId show) override;
    void SetPause(bool paused) override { paused_ = paused; }

    const LocalVideoSettings& settings() const { return settings_; }
    const std::string& userId() const { return userId_; }
    /// Whether a load is under way.
    bool loading() const { return loadLeft_.has_value(); }
    /// The clip on the screen, or null.
    RewardedClip* clip() const { return clip_.Get(); }

private:
    void Load();
    void SetAvailable(bool available);
    /// Uniform in [0, 1).
    float Draw();
    void OnClipEnded(VideoShowId show);
    void OnClipClosed(VideoShowId show);
    void RemoveClip();

    LocalVideoSettings settings_;
    std::unique_ptr<engine::IRandomSource> random_;
    std::shared_ptr<Services> services_;
    std::shared_ptr<const engine::AudioClip> jingle_;
    RewardedVideoEvents events_;
    std::string userId_;
    bool started_ = false;
    bool available_ = false;
    bool paused_ = false;
    std::optional<float> loadLeft_;  // real seconds until the load answers
    engine::Handle<RewardedClip> clip_;
};

}  // namespace slowshot
