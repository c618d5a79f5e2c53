// Loads a library as a plugin loader does, lets it leak, and unloads it before the program ends.
// usage: unloaded_leak LIBRARY
// LeakSanitizer's check at exit then meets a leak whose frames lie in a library that was unloaded.
#include <dlfcn.h>

#include <cstdio>

namespace {

// Overwrites the stack below the caller's frame, where the leaking call left the block's address:
// LeakSanitizer scans the stack, and a stale copy there would make the block look reachable.
__attribute__((noinline)) void clearStack()
{
    volatile char area[16384];
    for (auto& byte : area)
        byte = 0;
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto* leak = reinterpret_cast<void (*)()>(dlsym(library, "kisera_leak_on_purpose"));
    if (leak == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    leak();
    clearStack();
    if (dlclose(library) != 0) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    return 0;
}
