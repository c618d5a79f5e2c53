// The page's storage as the web side of the seam reaches it: the calls its JavaScript library makes.
#pragma once

#include <cstddef>

// Each call waits (through Asyncify) for the browser's answer, so only code that may wait calls them:
// start-up, not a tick. Paths are UTF-8, with slashes, relative to the site's own storage (the
// origin's private file system). The answers are Storage codes.
extern "C" {
// The file's bytes in `*bytes` (malloc'ed, the caller frees), at most `limit` of them.
int kisera_storage_read(const char* path, std::size_t limit, char** bytes, std::size_t* size);
// The file holds `data` afterwards, or it holds what it held before.
int kisera_storage_replace(const char* path, const char* data, std::size_t size);
// A lock of the origin's (Web Locks) named `name`, held until kisera_storage_unlock(answer); 0
// when none was had within `milliseconds` or the browser has no locks.
int kisera_storage_lock(const char* name, int milliseconds);
void kisera_storage_unlock(int lock);
// `size` bytes of Shift-JIS into UTF-8, by the browser's own decoder: malloc'ed, NUL-ended.
char* kisera_storage_shift_jis(const char* bytes, std::size_t size);
}

namespace kisera::storage {

// What the storage answers, and what the failure texts say for it.
enum Code {
    Ok = 0,
    Missing = 1,  // no such file
    Refused = 2,  // the browser allows the site no storage (a private window, a setting)
    Full = 3,     // the site's quota is used up
    Folder = 4,   // a folder stands in the file's place
    TooLarge = 5, // more than the limit
    Broken = 6,   // the storage failed
    Unwritten = 7, // the file was opened for the save, but writing or committing the bytes failed
};

// The error code (errno) a failure text gives the reason of.
int errorOf(int code);

} // namespace kisera::storage
