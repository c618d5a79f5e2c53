// The file failure texts shared by the counter, the pictures and the music, and the paths they quote.
#pragma once

#include <string>

namespace kisera {

class FileText {
public:
    // "ファイル "<full path>" は開けません。<system's reason for its error code `error`>"
    static std::string cannotOpen(const std::string& fullPath, int error);
    // "ファイル "<full path>" を作成できません。<system's reason for its error code `error`>"
    static std::string cannotCreate(const std::string& fullPath, int error);
    // The absolute form of a path relative to the current directory.
    static std::string fullPath(const std::string& path);
    // The native form of a path the program writes with backslashes (".\dat\0.bmp").
    static std::string nativePath(const std::string& path);
};

} // namespace kisera
