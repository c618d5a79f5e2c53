// The answers every picture reader of the program must give on the bitmap fuzz corpus: one file,
// tests/support/bitmap-answers.txt, that the Linux and the Windows builds are both held to.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kisera::test {

struct BitmapAnswer {
    std::string file;    // a name in fuzz/corpus/bitmap
    std::string outcome; // "(loaded)" or the failure's text
};

class BitmapAnswers {
public:
    // The lines "<file><TAB><outcome>" of `answers`; an empty list when it cannot be read.
    static std::vector<BitmapAnswer> read(const std::filesystem::path& answers);
};

} // namespace kisera::test
