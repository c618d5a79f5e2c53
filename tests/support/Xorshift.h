// A small fixed pseudo-random sequence (xorshift32) for repeatable damage in tests and benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kisera::test {

class Xorshift {
public:
    explicit Xorshift(std::uint32_t seed) : state_(seed ? seed : 1) {}

    std::uint32_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // A number from 0 to n - 1 (0 when n is 0).
    std::size_t below(std::size_t n) { return n ? next() % n : 0; }

private:
    std::uint32_t state_;
};

} // namespace kisera::test
