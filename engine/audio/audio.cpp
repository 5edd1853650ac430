/*
 * Holds the one backend and its counter in a function-local static, built on first use, and puts a
 * null backend in place whenever it is given none.
 */
#include "engine/audio/audio.h"

#include "engine/audio/backend_null_audio.h"

namespace engine {
namespace {
struct Installed {
    std::unique_ptr<IAudioBackend> backend = std::make_unique<NullAudioBackend>();
    uint64_t generation = 1;
};
Installed& Current() {
    static Installed installed;
    return installed;
}
}  // namespace

IAudioBackend& Audio::Backend() { return *Current().backend; }

std::unique_ptr<IAudioBackend> Audio::Install(std::unique_ptr<IAudioBackend> backend) {
    auto previous = std::move(Current().backend);
    Current().backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // Counting starts at 1, so a remembered 0 matches no installed backend.
    ++Current().generation;
    return previous;
}

uint64_t Audio::generation() { return Current().generation; }

}  // namespace engine
