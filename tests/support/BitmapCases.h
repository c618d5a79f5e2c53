// The bitmap files every picture reader of the program is held to: damaged ones with the text each
// must fail with, and the kinds that must load in their colour. One table for both front ends.
#pragma once

#include "BitmapMaker.h"

#include <string>
#include <vector>

namespace kisera::test {

struct BitmapCase {
    const char* name;
    std::string bytes;
    std::string text; // the failure's text, or "(loaded)"
};

class BitmapCases {
public:
    static std::vector<BitmapCase> damaged();
    static std::vector<BitmapKind> kinds();
};

} // namespace kisera::test
