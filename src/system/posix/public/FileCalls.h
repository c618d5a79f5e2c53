// The POSIX calls a save makes that can fail, gathered so that tests can make them fail.
#pragma once

#include <cstddef>
#include <sys/types.h>

namespace kisera {

struct FileCalls {
    // A new file in `folder` with no name yet (O_TMPFILE), or -1 with errno set.
    int (*makeTemp)(const char* folder);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*sync)(int fd);                                   // fsync, of the new file and then of its folder
    int (*rename)(const char* from, const char* to);
    int (*changeMode)(int fd, mode_t mode);                // fchmod
    // fallocate of the whole length: a file system without it (NFSv3, sshfs, ZFS before 2.2)
    // answers EOPNOTSUPP, and the rewrite goes on without the reservation.
    int (*reserve)(int fd, off_t length);

    static FileCalls system();
};

} // namespace kisera
