#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// Keeps SDL (the asked-for subsystems), SDL_ttf and SDL_image initialised while any holder lives.
/// SDL counts its subsystems itself; the font and image libraries are counted here, so backends can
/// come and go in any order without one shutting the libraries under another.
class SdlContext {
public:
    /// `subsystems` are SDL_INIT_* flags (0 for none: software drawing needs no video). nullptr and
    /// `error` filled when initialisation fails.
    static std::unique_ptr<SdlContext> Acquire(uint32_t subsystems, std::string* error);
    ~SdlContext();

    SdlContext(const SdlContext&) = delete;
    SdlContext& operator=(const SdlContext&) = delete;

private:
    explicit SdlContext(uint32_t subsystems) : subsystems_(subsystems) {}
    uint32_t subsystems_;
};

}  // namespace engine
