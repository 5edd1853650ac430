#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/input.h"

namespace engine {

class SdlContext;

/// Turns SDL's event queue into one input snapshot per frame. The left mouse button and the
/// first finger on the screen are the one pointer; SDL's mouse events copied from touches are
/// ignored so a tap is not counted twice. Space is the tap key; Escape and the phone's back are the back key.
class SdlPlatformEvents final : public IPlatformEvents {
public:
    /// Starts SDL's event queue; nullptr with `error` filled when it cannot.
    static std::unique_ptr<SdlPlatformEvents> Create(std::string* error);
    ~SdlPlatformEvents() override;

    void Poll(InputSnapshot& out) override;

    /// Size in pixels that touch coordinates (0..1) are scaled to when the touched window is unknown;
    /// kept up to date by resize events.
    void SetWindowSize(int width, int height);

private:
    SdlPlatformEvents() = default;

    // Who holds the pointer: nobody, the mouse, or the finger `finger_`.
    enum class Owner : uint8_t { None, Mouse, Finger };

    std::unique_ptr<SdlContext> context_;
    Owner owner_ = Owner::None;
    int64_t finger_ = 0;
    bool tapKeyDown_ = false;
    int windowWidth_ = 1;
    int windowHeight_ = 1;
};

}  // namespace engine
