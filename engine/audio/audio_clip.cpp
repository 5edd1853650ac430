/*
 * Keeps a clip's samples, given or made on demand, and converts between float and 16-bit samples.
 * A clip built with a maker carries a pending record: the first samples() call runs the maker,
 * stores the result and raises the ready flag, and later calls go straight to the stored samples.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      frames_(samples.size()),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, size_t frames, Maker make)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      frames_(frames),
      pending_(std::make_unique<Pending>()) {
    pending_->make = std::move(make);
}

bool AudioClip::ready() const { return !pending_ || pending_->ready.load(std::memory_order_acquire); }

void AudioClip::Make() const {
    std::vector<int16_t> made = pending_->make ? pending_->make() : std::vector<int16_t>{};
    if (made.size() != frames_) {
        // The length was promised before the samples existed; keep the promise.
        Log::Error("audio: clip '" + name_ + "' was made with " + std::to_string(made.size()) +
                   " samples where " + std::to_string(frames_) + " were expected");
        made.resize(frames_, 0);
    }
    samples_ = std::move(made);
    // Must follow the move: a thread that reads true with acquire then also sees the finished
    // vector.
    pending_->ready.store(true, std::memory_order_release);
}

std::span<const int16_t> AudioClip::samples() const {
    // Threads arriving while the samples are made block in call_once; if the maker throws, the
    // next caller tries again.
    if (pending_ && !pending_->ready.load(std::memory_order_acquire))
        std::call_once(pending_->once, [this] { Make(); });
    return samples_;
}

int16_t ToPcm16(float sample) {
    // NaN fails the comparison and so becomes -1. In range, 0.5 gives 16383.5, which rounds to
    // 16384.
    const float clamped = sample >= -1.0f ? std::min(sample, 1.0f) : -1.0f;
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

std::vector<int16_t> ToPcm16(std::span<const float> samples) {
    std::vector<int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float s) { return ToPcm16(s); });
    return out;
}

std::vector<float> FromPcm16(std::span<const int16_t> samples) {
    std::vector<float> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(),
                   [](int16_t s) { return static_cast<float>(s) / 32767.0f; });
    return out;
}

}  // namespace engine
