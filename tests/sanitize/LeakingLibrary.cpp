// A library that leaks on purpose, for the check that a leak in an unloaded library is named.
#include <cstdlib>
#include <cstring>

extern "C" __attribute__((noinline)) void kisera_leak_on_purpose()
{
    // The block is written to, so that it is not optimised away, and never freed.
    auto* block = static_cast<char*>(std::malloc(48));
    std::memset(block, 1, 48);
    asm volatile("" : : "r"(block) : "memory");
}
