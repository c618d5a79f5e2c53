// A fresh folder in the system's temporary folder for one test, removed afterwards; optionally the
// current directory.
#pragma once

#include <filesystem>
#include <string>

namespace kisera::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file at a path relative to the folder, making folders as needed.
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    // Makes the folder the current directory until the TempFolder is gone.
    void enter();

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

} // namespace kisera::test
