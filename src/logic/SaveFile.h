// Replacing a small file whole: either the old contents or the new ones survive a crash.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace kisera {

// The system calls the save makes that can fail, so that tests can make them fail.
struct FileCalls {
    int (*makeTemp)(char* pattern);                        // mkstemp
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*sync)(int fd);                                   // fsync
    int (*rename)(const char* from, const char* to);

    static FileCalls system();
};

class SaveFile {
public:
    // Writes `bytes` to a new file beside `path`, flushes it to the disk and only
    // then renames it over `path`, keeping the old file's permissions.
    // Throws Failure: the creation text when `path` is read-only (no write bit at
    // all, as for a read-only attribute, or refused by the system) or nothing can
    // be created beside it; the write-error text when writing or flushing fails.
    // On any failure `path` is untouched and no temporary file is left.
    static void replace(const std::string& path, std::string_view bytes,
                        const FileCalls& calls = FileCalls::system());
};

} // namespace kisera
