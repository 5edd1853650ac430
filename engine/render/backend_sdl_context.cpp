#include "engine/render/backend_sdl_context.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"

namespace engine {
namespace {

int& MediaHolders() {
    static int holders = 0;
    return holders;
}

bool AcquireMedia(std::string* error) {
    if (MediaHolders()++ > 0) return true;
    if (TTF_Init() != 0) {
        if (error) *error = std::string("TTF_Init failed: ") + TTF_GetError();
        --MediaHolders();
        return false;
    }
    // IMG_Load still loads PNG without this (it initialises on demand); a failure here only means
    // the first load pays for it, so it is worth a warning and no more.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Log::Warning(std::string("IMG_Init(PNG) failed: ") + IMG_GetError());
    return true;
}

void ReleaseMedia() {
    if (--MediaHolders() > 0) return;
    IMG_Quit();
    TTF_Quit();
}

}  // namespace

std::unique_ptr<SdlContext> SdlContext::Acquire(uint32_t subsystems, std::string* error) {
    if (subsystems != 0 && SDL_InitSubSystem(subsystems) != 0) {
        if (error) *error = std::string("SDL_InitSubSystem failed: ") + SDL_GetError();
        return nullptr;
    }
    if (!AcquireMedia(error)) {
        if (subsystems != 0) SDL_QuitSubSystem(subsystems);
        return nullptr;
    }
    return std::unique_ptr<SdlContext>(new SdlContext(subsystems));
}

SdlContext::~SdlContext() {
    ReleaseMedia();
    if (subsystems_ != 0) SDL_QuitSubSystem(subsystems_);
}

}  // namespace engine
