// A fresh folder in the system's temporary folder for one test.
#include "TempFolder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace kisera::test {

TempFolder::TempFolder()
{
    // A name nobody has yet, made by this process alone (create_directory fails on one that exists).
    std::random_device random;
    do
        path_ = std::filesystem::temp_directory_path() / ("kisera-test-" + std::to_string(random()));
    while (!std::filesystem::create_directory(path_));
}

TempFolder::~TempFolder()
{
    if (!previous_.empty())
        std::filesystem::current_path(previous_);
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& relative, const std::string& bytes) const
{
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string TempFolder::read(const std::string& relative) const
{
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void TempFolder::enter()
{
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
}

} // namespace kisera::test
