// Reading a whole file, with the failure texts the user is shown.
#pragma once

#include <cstddef>
#include <string>

namespace kisera {

class WholeFile {
public:
    // The file's bytes, at most `limit` of them. The file is opened without ever waiting: a
    // named pipe, a device or a socket in its place is refused at once rather than read (each
    // side's WholeFile.cpp gives the reasons). Throws Failure:
    // "ファイル "<full path>" は開けません。<reason>" when the file cannot be opened or is not a
    // regular file; the same text with the system's reason for a file too large when the file
    // holds more than `limit` bytes; "ストリームからの読み込みエラー" when reading fails after the
    // open.
    static std::string read(const std::string& path, std::size_t limit);
};

} // namespace kisera
