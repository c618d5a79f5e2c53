// The file failure texts shared by the counter and the picture loading.
#pragma once

#include <string>

namespace kisera {

class FileText {
public:
    // "ファイル "<full path>" は開けません。<reason>"
    static std::string cannotOpen(const std::string& fullPath, int error);
    // "ファイル "<full path>" を作成できません。<reason>"
    static std::string cannotCreate(const std::string& fullPath, int error);
    // The absolute form of a path relative to the current directory.
    static std::string fullPath(const std::string& path);
    // The native form of a path the program writes with backslashes (".\dat\0.bmp").
    static std::string nativePath(const std::string& path);

    static inline const std::string ReadError = "ストリームからの読み込みエラー";
    static inline const std::string WriteError = "ストリームへの書き込みエラー";
};

} // namespace kisera
