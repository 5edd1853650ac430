/*
 * Process-wide random draws: each Random call takes 32 bits from the one current source and maps
 * them to the wanted range. The source starts as a generator seeded with 1, so runs repeat until
 * SetSource swaps it. Nothing here locks.
 */
#include "engine/core/random.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::unique_ptr<IRandomSource>& Current() {
    static std::unique_ptr<IRandomSource> source = std::make_unique<SeededRandomSource>(1);
    return source;
}

}  // namespace

SeededRandomSource::SeededRandomSource(uint64_t seed) {
    // SplitMix advances seed by reference, so the two words differ and cannot both be zero, a
    // state xorshift would never leave.
    s0_ = SplitMix(seed);
    s1_ = SplitMix(seed);
}

uint32_t SeededRandomSource::NextU32() {
    uint64_t x = s0_;
    const uint64_t y = s1_;
    s0_ = y;
    x ^= x << 23;
    s1_ = x ^ y ^ (x >> 17) ^ (y >> 26);
    return static_cast<uint32_t>((s1_ + y) >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span of two ints can overflow int. For 3 to 8 the span is 5,
    // and a draw of 12 gives 3 + 2 = 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Source().NextU32() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() { return static_cast<float>(Source().NextU32() / 4294967295.0); }

std::unique_ptr<IRandomSource> Random::SetSource(std::unique_ptr<IRandomSource> source) {
    auto previous = std::move(Current());
    Current() = source ? std::move(source) : std::make_unique<SeededRandomSource>(1);
    return previous;
}

IRandomSource& Random::Source() { return *Current(); }

}  // namespace engine
