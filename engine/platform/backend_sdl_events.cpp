/*
 * Drains SDL's event queue into the caller's snapshot on each Poll, folding mouse and touch into a
 * single pointer. The first press takes owner_, and later presses are ignored until its release or
 * a loss of focus frees it. owner_, finger_ and tapKeyDown_ outlast the call because a press and
 * its release often arrive in different frames. Held flags are written only when they change, so
 * the caller has to pass the same snapshot every frame.
 */
#include "engine/platform/backend_sdl_events.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/backend_sdl_context.h"

namespace engine {

std::unique_ptr<SdlPlatformEvents> SdlPlatformEvents::Create(std::string* error) {
    // The constructor is private, out of reach of make_unique, hence the plain new.
    std::unique_ptr<SdlPlatformEvents> events(new SdlPlatformEvents());
    events->context_ = SdlContext::Acquire(SDL_INIT_EVENTS, error);
    if (!events->context_) return nullptr;
    return events;
}

// Defined here because destroying context_ needs the complete SdlContext, which the header only
// declares.
SdlPlatformEvents::~SdlPlatformEvents() = default;

void SdlPlatformEvents::SetWindowSize(int width, int height) {
    // At least 1, so a size of 0 or less cannot fold all touches onto one point.
    windowWidth_ = std::max(1, width);
    windowHeight_ = std::max(1, height);
}

void SdlPlatformEvents::Poll(InputSnapshot& out) {
    // Last frame's edges go first; clearing after the loop would wipe the ones gathered now.
    out.ClearFrameEdges();

    // A press and its release within one Poll leave both pointerDown and pointerUp set with
    // pointerHeld false, so a quick tap is not lost.
    auto press = [&](Owner owner, Vec2 at) {
        if (owner_ != Owner::None) return;  // a second hand on the screen does not steal the pointer
        owner_ = owner;
        out.pointerDown = true;
        out.pointerHeld = true;
        out.pointerPosition = at;
    };
    // Does not check who holds the pointer: the callers do that before releasing.
    auto release = [&](Vec2 at) {
        owner_ = Owner::None;
        out.pointerUp = true;
        out.pointerHeld = false;
        out.pointerPosition = at;
    };
    auto loseFocus = [&] {
        out.focusLost = true;
        // The release may never arrive (the app went to the background with a finger down). Drop the
        // hold without an up edge, so going away never fires whatever a release would.
        owner_ = Owner::None;
        out.pointerHeld = false;
        tapKeyDown_ = false;
        out.tapKeyHeld = false;
    };
    // SDL gives touches as fractions of the window: (0.5, 0.25) in an 800 by 600 window becomes
    // (400, 150). Without a known window the last size from SetWindowSize is used.
    auto fingerAt = [&](const SDL_TouchFingerEvent& f) {
        int w = windowWidth_, h = windowHeight_;
        if (SDL_Window* window = f.windowID ? SDL_GetWindowFromID(f.windowID) : nullptr)
            SDL_GetWindowSize(window, &w, &h);
        return Vec2{f.x * static_cast<float>(w), f.y * static_cast<float>(h)};
    };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                press(Owner::Mouse, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                // Fails when a finger holds the pointer, or when a focus loss already dropped the
                // press; such a button release makes no up edge.
                if (owner_ == Owner::Mouse)
                    release({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                // The mouse moves the pointer with no button held too, but not while a finger owns
                // it.
                if (e.motion.which == SDL_TOUCH_MOUSEID || owner_ == Owner::Finger) break;
                out.pointerPosition = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
                break;
            // Touches SDL makes up from the mouse (SDL_MOUSE_TOUCHID) are the mouse again.
            case SDL_FINGERDOWN:
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                // Must come before press, which takes ownership and would make this test fail. A
                // second finger leaves the id alone, so the first one's release is still
                // recognised.
                if (owner_ == Owner::None) finger_ = e.tfinger.fingerId;
                press(Owner::Finger, fingerAt(e.tfinger));
                break;
            case SDL_FINGERUP:
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                // Other fingers may lift while the owner stays down; only the recorded id ends the
                // hold.
                if (owner_ == Owner::Finger && e.tfinger.fingerId == finger_) release(fingerAt(e.tfinger));
                break;
            case SDL_FINGERMOTION:
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                if (owner_ == Owner::Finger && e.tfinger.fingerId == finger_)
                    out.pointerPosition = fingerAt(e.tfinger);
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;  // holding Escape must not close popup after popup
                if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                    e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                    out.backPressed = true;
                if (e.key.keysym.scancode == SDL_SCANCODE_F11) out.toggleFullscreen = true;
                // tapKeyDown_ is kept apart from the snapshot so that KEYUP can tell whether its
                // press was counted.
                if (e.key.keysym.scancode == SDL_SCANCODE_SPACE && !tapKeyDown_) {
                    tapKeyDown_ = true;
                    out.tapKeyDown = out.tapKeyHeld = true;
                }
                break;
            case SDL_KEYUP:
                // Only a release of a press this window saw: one from before a focus loss ends nothing.
                if (e.key.keysym.scancode == SDL_SCANCODE_SPACE && tapKeyDown_) {
                    tapKeyDown_ = false;
                    out.tapKeyUp = true;
                    out.tapKeyHeld = false;
                }
                break;
            case SDL_QUIT:
                out.quitRequested = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                loseFocus();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                out.focusGained = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        out.quitRequested = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        loseFocus();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        out.focusGained = true;
                        break;
                    // SDL sends this for size changes made by code as well as by the user, unlike
                    // SDL_WINDOWEVENT_RESIZED.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        SetWindowSize(e.window.data1, e.window.data2);
                        // Reports the stored size, already raised to at least 1, not the raw event
                        // data.
                        out.resizedWidth = windowWidth_;
                        out.resizedHeight = windowHeight_;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
