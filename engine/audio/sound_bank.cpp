/*
 * Keeps immutable clips in a map keyed by their own names; Add is the one way in and refuses empty
 * or taken names, so the clip that Get returns for a name stays the same one.
 */
#include "engine/audio/sound_bank.h"

#include "engine/core/log.h"

namespace engine {

bool SoundBank::Add(AudioClip clip) {
    if (clip.name().empty()) {
        Log::Error("sound bank: a clip without a name was refused");
        return false;
    }
    if (Contains(clip.name())) {
        Log::Error("sound bank: clip '" + clip.name() + "' is already in the bank; the second was refused");
        return false;
    }
    // Copied before the clip is moved from, since the order in which emplace's arguments are
    // evaluated is not fixed.
    std::string name = clip.name();
    clips_.emplace(std::move(name), std::make_shared<const AudioClip>(std::move(clip)));
    return true;
}

std::shared_ptr<const AudioClip> SoundBank::Get(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

double SoundBank::totalLength() const {
    double seconds = 0.0;
    for (const auto& [name, clip] : clips_) seconds += clip->length();
    return seconds;
}

}  // namespace engine
