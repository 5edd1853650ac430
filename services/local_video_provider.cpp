/*
 * Plays the part of a rewarded-video service as a small state machine. Init starts a load, Update
 * counts it down and draws whether it fills, ShowRewardedVideo spends the filled video on a clip,
 * and the clip's two callbacks send the closing events and start the next load. loadLeft_ is set
 * only while a load runs, available_ only between a fill and a show. The events must be set before
 * Init, or a fill that happens at once goes unheard.
 */
#include "services/local_video_provider.h"

#include <cstdio>
#include <string>

#include "common/services/services.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "services/rewarded_clip.h"
#include "services/video_jingle.h"

namespace slowshot {
namespace {

template <class F, class... Args>
void Send(const F& event, Args&&... args) {
    if (event) event(std::forward<Args>(args)...);
}

std::string Rate(float r) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(r));
    return text;
}

}  // namespace

LocalVideoProvider::LocalVideoProvider(LocalVideoSettings settings, std::unique_ptr<engine::IRandomSource> random,
                                       std::shared_ptr<Services> services)
    : settings_(settings),
      random_(std::move(random)),
      services_(std::move(services)),
      jingle_(MakeVideoJingle()) {}

LocalVideoProvider::~LocalVideoProvider() = default;

void LocalVideoProvider::Init(std::string_view) {
    // A second call must not restart a load under way or load over a video that is already
    // available.
    if (started_) return;
    started_ = true;
    Load();
}

void LocalVideoProvider::ValidateIntegration() {
    engine::Log::Info("rewarded video: the game's own clips; fill rate " + Rate(settings_.fillRate) +
                      ", show failures " + Rate(settings_.showFailRate) + ", load " + Rate(settings_.loadDelay) +
                      " s, clip " + Rate(settings_.clipLength) + " s; user " + (userId_.empty() ? "unset" : "set"));
}

void LocalVideoProvider::Load() {
    loadLeft_ = settings_.loadDelay;
    // If this draw does not fill, or loading is paused, loadLeft_ stays set and a later Update
    // tries again.
    if (settings_.loadDelay <= 0.0f) Update();  // fills at once
}

void LocalVideoProvider::Update() {
    if (!loadLeft_ || paused_) return;
    *loadLeft_ -= engine::Time::unscaledDeltaTime();
    if (*loadLeft_ > 0.0f) return;
    if (Draw() < settings_.fillRate) {
        loadLeft_.reset();
        SetAvailable(true);
    } else {
        loadLeft_ = settings_.loadDelay;  // no fill: ask again
    }
}

float LocalVideoProvider::Draw() {
    // A float holds 24 bits exactly, so the low 8 are dropped: the largest draw is 16777215 /
    // 16777216, below 1. A fill rate of 1 therefore fills at every draw and a rate of 0 at none.
    return static_cast<float>(random_->NextU32() >> 8) / static_cast<float>(1u << 24);
}

void LocalVideoProvider::SetAvailable(bool available) {
    if (available == available_) return;
    available_ = available;
    Send(events_.onAvailabilityChanged, available);
}

void LocalVideoProvider::ShowRewardedVideo(VideoShowId show) {
    if (!available_ || clip_) {
        Send(events_.onShowFailed, show, kNoVideoLoaded, "no video is loaded");
        return;
    }
    // The loaded video is used up, played or not; the next loads once the screen is free.
    SetAvailable(false);
    // The rate is tested first, so at 0 no random number is used up.
    if (settings_.showFailRate > 0.0f && Draw() < settings_.showFailRate) {
        Load();
        Send(events_.onShowFailed, show, kShowFailed, "the video could not be played");
        return;
    }
    auto& object = engine::GameObject::Create("RewardedClip");
    object.transform().SetParent(&transform());
    // The clip's callbacks hold a handle instead of `this`: one that comes after the provider is
    // gone finds null and does nothing.
    engine::Handle<LocalVideoProvider> self(this, *this);
    RewardedClip& clip = object.AddComponent<RewardedClip>(
        settings_.clipLength,
        RewardedClip::Listeners{.onEnded =
                                    [self, show] {
                                        if (auto* p = self.Get()) p->OnClipEnded(show);
                                    },
                                .onClosedEarly =
                                    [self, show] {
                                        if (auto* p = self.Get()) p->OnClipClosed(show);
                                    }});
    if (!clip.ok()) {
        engine::Destroy(object);
        Load();
        Send(events_.onShowFailed, show, kNoClip, "the clip could not be shown");
        return;
    }
    clip_ = &clip;
    Send(events_.onOpened, show);
    Send(events_.onStarted, show);
    services_->audio().PlayAlone(jingle_);
}

void LocalVideoProvider::OnClipEnded(VideoShowId show) {
    // The clip goes first, so a listener that asks clip() during these events gets null. The load
    // comes last: a show requested from inside onClosed still finds no video and fails.
    RemoveClip();
    Send(events_.onEnded, show);
    Send(events_.onRewarded, show, "Reward", 1);
    Send(events_.onClosed, show);
    Load();
}

void LocalVideoProvider::OnClipClosed(VideoShowId show) {
    RemoveClip();
    Send(events_.onClosed, show);
    Load();
}

void LocalVideoProvider::RemoveClip() {
    // The handle is null when no clip is up or it is already gone, so OnDestroy can call this in
    // any state.
    if (RewardedClip* clip = clip_.Get()) engine::Destroy(clip->gameObject());
    clip_ = nullptr;
}

void LocalVideoProvider::OnDestroy() { RemoveClip(); }

}  // namespace slowshot
