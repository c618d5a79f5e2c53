// Opening a regular file for reading without ever waiting, for the readers that read it themselves.
#pragma once

#include "FileDescriptor.h"

#include <string>

namespace kisera {

class RegularFile {
public:
    // Opens a regular file for reading without ever waiting: a named pipe, a device or a
    // socket in its place is refused at once rather than read. Throws Failure
    // "ファイル "<full path>" は開けません。<reason>" when the file cannot be opened or is
    // not a regular file (the reason for a folder is EISDIR, for a pipe ESPIPE, for a
    // socket ENXIO, for a device ENOTSUP).
    static FileDescriptor open(const std::string& path);

    // The open alone, never waiting (a named pipe would wait for a writer for ever): the
    // descriptor, or an invalid one with errno set. For a caller with failure texts of its own.
    static FileDescriptor openWithoutWaiting(const std::string& path);

    // The refusal part of open, for a descriptor opened elsewhere the same way.
    static void requireRegular(const FileDescriptor& fd, const std::string& path);
};

} // namespace kisera
