// The launch counter: "sav.dat" counts the program's starts.
#pragma once

#include "SaveFile.h"

#include <cstdint>
#include <string>

namespace kisera {

class LaunchCounter {
public:
    static inline const std::string DefaultPath = "sav.dat";

    explicit LaunchCounter(std::string path = DefaultPath, FileCalls calls = FileCalls::system());

    // Reads the file, adds one to the count on its first line (wrapping at the
    // 32-bit limit), writes every line back with CR LF and returns the new count.
    // The file must already exist. Throws Failure with the user's text; the file
    // is then left exactly as it was.
    std::int32_t update();

private:
    std::string path_;
    FileCalls calls_;
};

} // namespace kisera
