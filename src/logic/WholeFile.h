// Reading a whole file, with the failure texts the user is shown.
#pragma once

#include <string>

namespace kisera {

class WholeFile {
public:
    // The file's bytes. Throws Failure: "ファイル "<full path>" は開けません。<reason>"
    // when it cannot be opened, "ストリームからの読み込みエラー" when reading fails
    // after that (a folder in its place, say).
    static std::string read(const std::string& path);
};

} // namespace kisera
