#pragma once
// The 64-bit Mersenne twister, number for number the same as std::mt19937_64, with its state
// refilled by loops the compiler can run several words at a time. The game draws thousands of
// numbers a game second for its looks, and the library's refill was a fifth of a headless run.
#include <cstdint>
#include <limits>

class Twister64 {
public:
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

    explicit Twister64(result_type s = 5489u) { seed(s); }

    void seed(result_type s) {
        mt_[0] = s;
        for (int i = 1; i < kN; ++i) mt_[i] = 6364136223846793005ULL * (mt_[i - 1] ^ (mt_[i - 1] >> 62)) + i;
        p_ = kN;
    }

    result_type operator()() {
        if (p_ >= kN) refill();
        result_type z = mt_[p_++];
        z ^= (z >> 29) & 0x5555555555555555ULL;
        z ^= (z << 17) & 0x71d67fffeda60000ULL;
        z ^= (z << 37) & 0xfff7eee000000000ULL;
        z ^= z >> 43;
        return z;
    }

    // As n calls whose values nobody reads: whole blocks are refilled, nothing is tempered.
    void discard(unsigned long long n) {
        while (n > static_cast<unsigned long long>(kN - p_)) {
            n -= static_cast<unsigned long long>(kN - p_);
            refill();
        }
        p_ += static_cast<int>(n);
    }

private:
    static constexpr int kN = 312;
    static constexpr int kM = 156;
    static constexpr result_type kUpper = ~0ULL << 31;
    static constexpr result_type kLower = ~kUpper;
    static constexpr result_type kMatrix = 0xb5026f5aa96619e9ULL;

    static result_type twist(result_type cur, result_type next, result_type far) {
        const result_type y = (cur & kUpper) | (next & kLower);
        return far ^ (y >> 1) ^ ((0 - (y & 1)) & kMatrix);
    }

    void refill() {
        // Three runs without a branch inside: each word reads words at least kM away, so the
        // first two loops carry nothing from one word to the next.
        for (int i = 0; i < kN - kM; ++i) mt_[i] = twist(mt_[i], mt_[i + 1], mt_[i + kM]);
        for (int i = kN - kM; i < kN - 1; ++i) mt_[i] = twist(mt_[i], mt_[i + 1], mt_[i + kM - kN]);
        mt_[kN - 1] = twist(mt_[kN - 1], mt_[0], mt_[kM - 1]);
        p_ = 0;
    }

    result_type mt_[kN];
    int p_ = kN;
};
