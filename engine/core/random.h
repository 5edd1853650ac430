#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// A source of random bits. The game draws through `Random`; tests and --seed replace the source.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    virtual uint32_t NextU32() = 0;
};

/// A small, fast, seedable generator (xorshift128+), the same sequence on every machine.
class SeededRandomSource final : public IRandomSource {
public:
    explicit SeededRandomSource(uint64_t seed);
    uint32_t NextU32() override;

private:
    uint64_t s0_;
    uint64_t s1_;
};

/// Process-wide random draws over an injectable source.
class Random {
public:
    /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    static float Value();

    /// Replaces the source; returns the previous one. A null source restores a seeded default.
    static std::unique_ptr<IRandomSource> SetSource(std::unique_ptr<IRandomSource> source);
    static IRandomSource& Source();
};

}  // namespace engine
