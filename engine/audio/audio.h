#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

/// The process-wide audio backend. The app installs the device backend; until then, headless and
/// in tests, it is a null backend.
class Audio {
public:
    static IAudioBackend& Backend();
    /// Replaces the backend; returns the previous one. Null installs a fresh null backend.
    /// Clip ids of the previous backend mean nothing to the new one: see generation().
    static std::unique_ptr<IAudioBackend> Install(std::unique_ptr<IAudioBackend> backend);
    /// Changes with every Install, so holders of clip ids know to load their clips again.
    static uint64_t generation();
};

}  // namespace engine
