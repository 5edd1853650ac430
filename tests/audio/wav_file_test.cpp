/*
 * Writes a short clip through engine::WriteWav, reads the file back as raw bytes and compares
 * header fields and samples at fixed offsets, then checks that a failed write returns false with
 * the path in its error text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/wav_file.h"

namespace {

std::vector<unsigned char> ReadAll(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}
uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
    // The top byte is widened to unsigned before its shift, because a byte of 0x80 or more moved
    // up by 24 would not fit a signed int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
int16_t S16(const std::vector<unsigned char>& b, size_t at) {
    return static_cast<int16_t>(b[at] | b[at + 1] << 8);
}

TEST(WavFileTest, WritesMono16BitPcmWithClampedSamples) {
    const auto path = std::filesystem::temp_directory_path() / "slowshot_wav_test.wav";
    // 0.5 * 32767 = 16383.5 is expected as 16384, while 2.0 and -3.0 are clamped to 32767 and
    // -32767.
    const float made[] = {0.0f, 0.5f, -1.0f, 2.0f, -3.0f};
    const engine::AudioClip clip{"x", 22050, engine::ToPcm16(made)};
    std::string error;
    ASSERT_TRUE(engine::WriteWav(path, clip, &error)) << error;
    const auto b = ReadAll(path);
    ASSERT_EQ(b.size(), 44u + 10u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    // The RIFF size leaves out the first 8 bytes: 54 - 8 = 46.
    EXPECT_EQ(U32(b, 4), 36u + 10u);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(U32(b, 24), 22050u);
    EXPECT_EQ(b[22], 1);  // mono
    EXPECT_EQ(b[34], 16);
    EXPECT_EQ(U32(b, 40), 10u);
    EXPECT_EQ(S16(b, 44), 0);
    EXPECT_EQ(S16(b, 46), 16384);
    EXPECT_EQ(S16(b, 48), -32767);
    EXPECT_EQ(S16(b, 50), 32767);
    EXPECT_EQ(S16(b, 52), -32767);
    std::filesystem::remove(path);
}

TEST(WavFileTest, UnwritablePathIsNamed) {
    std::string error;
    EXPECT_FALSE(
        engine::WriteWav("/nonexistent-folder/x.wav", {"x", 44100, std::vector<int16_t>{0}}, &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.wav"), std::string::npos);
}

}  // namespace
