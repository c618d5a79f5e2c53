// Reading a whole file, with the failure texts the user is shown.
#pragma once

#include "FileDescriptor.h"

#include <cstddef>
#include <string>

namespace kisera {

class WholeFile {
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

    // The file's bytes, at most `limit` of them. Throws Failure: the open failures above;
    // the same text with EFBIG's reason ("File too large") when the file holds more than
    // `limit` bytes; "ストリームからの読み込みエラー" when reading fails after the open.
    static std::string read(const std::string& path, std::size_t limit);
};

} // namespace kisera
