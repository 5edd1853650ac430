#pragma once

#include <string_view>

namespace slowshot {

/// Music and sounds by name (`AudioManager`); the names are in common/sound_names.h.
class IAudio {
public:
    virtual ~IAudio() = default;
    virtual void PlayMusic(std::string_view musicName) = 0;
    virtual void PlaySound(std::string_view clip) = 0;
};

}  // namespace slowshot
