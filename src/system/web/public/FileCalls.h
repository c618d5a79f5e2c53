// What a save on the web asks of the page's storage: one call, which tests may replace.
#pragma once

#include <cstddef>

namespace kisera {

// The browser's storage writes a file whole and commits it at once (its own swap file, then the
// file's new contents), so the save has one call to make. It answers Storage's code (Storage.h):
// 0 when the file holds the new bytes, else why it does not.
struct FileCalls {
    int (*replace)(const char* path, const char* data, std::size_t size);

    static FileCalls system();
};

} // namespace kisera
