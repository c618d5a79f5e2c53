// The launch counter: "sav.dat" counts the program's starts.
#pragma once

#include "SaveFile.h"

#include <cstdint>
#include <string>

namespace kisera {

class LaunchCounter {
public:
    static inline const std::string DefaultPath = "sav.dat";
    // A count and whatever lines the player keeps below it: a text file of notes stays far
    // below this; a larger file is refused rather than read into memory.
    static constexpr std::size_t SizeLimit = 16 * 1024 * 1024;

    explicit LaunchCounter(std::string path = DefaultPath, FileCalls calls = FileCalls::system());

    // Reads the file, adds one to the count on its first line (wrapping at the
    // 32-bit limit), writes every line back with CR LF and returns the new count.
    // Starts at the same moment take turns (FolderLock), so each gets a count of its own.
    // The file must already exist and be a regular file (or a link to one). Throws
    // Failure with the user's text, which quotes line 1 as the player wrote it (UTF-8, or
    // else Shift-JIS); the file is then left exactly as it was.
    std::int32_t update();

private:
    std::string path_;
    FileCalls calls_;
};

} // namespace kisera
