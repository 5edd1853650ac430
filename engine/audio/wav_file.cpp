/*
 * Writes a clip as a 44-byte header followed by its samples; Put16 and Put32 emit the low byte
 * first, as WAV requires, whatever the host's own byte order.
 */
#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace engine {
namespace {
void Put16(std::ofstream& f, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    f.write(b, 2);
}
void Put32(std::ofstream& f, uint32_t v) {
    Put16(f, static_cast<uint16_t>(v & 0xffff));
    Put16(f, static_cast<uint16_t>(v >> 16));
}
}  // namespace

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip, std::string* error) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) {
        if (error) *error = "cannot write " + path.string();
        return false;
    }
    const std::span<const int16_t> samples = clip.samples();
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    const uint32_t rate = static_cast<uint32_t>(std::max(clip.sampleRate(), 1));
    f.write("RIFF", 4);
    // The RIFF size counts what follows its first 8 bytes: 1000 samples make 2000 data bytes, so
    // 2036 is stored.
    Put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, rate);
    // Bytes per second, at 2 bytes per mono sample; the bytes per frame and bits per sample
    // follow.
    Put32(f, rate * 2);
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, dataBytes);
    for (int16_t s : samples) Put16(f, static_cast<uint16_t>(s));
    if (!f) {
        if (error) *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace engine
