// The agreed answers on the bitmap fuzz corpus.
#include "BitmapAnswers.h"

#include <fstream>

namespace kisera::test {

std::vector<BitmapAnswer> BitmapAnswers::read(const std::filesystem::path& answers)
{
    std::vector<BitmapAnswer> rows;
    std::ifstream in(answers, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // The file is read in binary mode, so a CRLF line keeps its carriage return, which would
        // otherwise become part of the outcome.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos)
            continue;
        // The first tab alone separates: a later one stays in the outcome.
        rows.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return rows;
}

} // namespace kisera::test
