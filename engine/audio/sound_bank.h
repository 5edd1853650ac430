#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

/// Named clips held in memory. Clips are shared, so a catalogue and a backend can keep one
/// without copying its samples.
class SoundBank {
public:
    /// Adds a clip under its name. A clip with no name or a name already taken is refused with an
    /// error line, and the first one stays.
    bool Add(AudioClip clip);
    /// The clip named `name`, or null.
    std::shared_ptr<const AudioClip> Get(std::string_view name) const;
    bool Contains(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    size_t size() const { return clips_.size(); }
    /// Every name, sorted.
    std::vector<std::string> names() const;
    /// Seconds of sound over all clips.
    double totalLength() const;

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace engine
