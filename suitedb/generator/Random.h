#pragma once
// The generator's random numbers: xoshiro256** seeded through splitmix64, with its own integer and real
// draws, so that one seed makes the same database with any compiler and standard library.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace suitedb::generator {

class Random {
public:
    explicit Random(std::uint64_t seed)
    {
        for (std::uint64_t& s : s_) {
            seed += 0x9e3779b97f4a7c15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            s = z ^ (z >> 31);
        }
    }

    std::uint64_t next()
    {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }

    // [0, n)
    int below(int n) { return n <= 0 ? 0 : int((unsigned __int128)next() * unsigned(n) >> 64); }
    // [lo, hi]
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // [0, 1)
    double uniform() { return double(next() >> 11) * 0x1.0p-53; }
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    bool chance(double p) { return uniform() < p; }
    // [0, n), the small indexes far more often (a few big customers, best-selling products).
    int skewed(int n)
    {
        const double u = uniform();
        return int(double(n) * u * u);
    }

    template <class T>
    const T& pick(const std::vector<T>& v)
    {
        return v[std::size_t(below(int(v.size())))];
    }
    template <class T>
    T& pick(std::vector<T>& v)
    {
        return v[std::size_t(below(int(v.size())))];
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t s_[4];
};

} // namespace suitedb::generator
