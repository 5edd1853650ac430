#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// A named piece of sound: mono 16-bit samples at `sampleRate` frames per second. Either made at
/// once from its samples, or described by its length and a function that makes them when they are
/// first needed. Only a device that plays sound needs them, so a headless run never makes any.
/// A clip is shared as const; making its samples is safe from any thread (one makes, others wait).
class AudioClip {
public:
    using Maker = std::function<std::vector<int16_t>()>;

    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);
    /// `make` must give `frames` samples; more are cut and fewer padded with silence (and logged).
    AudioClip(std::string name, int sampleRate, size_t frames, Maker make);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    size_t frames() const { return frames_; }
    /// Seconds.
    float length() const {
        return sampleRate_ > 0 ? static_cast<float>(frames_) / static_cast<float>(sampleRate_) : 0.0f;
    }

    /// Whether the samples exist already (a clip made at once always is).
    bool ready() const;
    /// The samples, made now on this thread if nobody has made them yet.
    std::span<const int16_t> samples() const;

private:
    struct Pending {
        Maker make;
        std::once_flag once;
        std::atomic<bool> ready{false};
    };
    void Make() const;

    std::string name_;
    int sampleRate_ = 44100;
    size_t frames_ = 0;
    mutable std::vector<int16_t> samples_;
    std::unique_ptr<Pending> pending_;  // null once made at construction
};

/// A float sample in [-1, 1] as 16 bits; louder is clamped, NaN reads as -1.
int16_t ToPcm16(float sample);
std::vector<int16_t> ToPcm16(std::span<const float> samples);
/// 16-bit samples back in [-1, 1].
std::vector<float> FromPcm16(std::span<const int16_t> samples);

}  // namespace engine
