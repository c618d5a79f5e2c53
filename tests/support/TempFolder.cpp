// A fresh folder under /tmp for one test.
#include "TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace kisera::test {

TempFolder::TempFolder()
{
    char pattern[] = "/tmp/kisera-test-XXXXXX";
    path_ = ::mkdtemp(pattern);
}

TempFolder::~TempFolder()
{
    if (!previous_.empty())
        std::filesystem::current_path(previous_);
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
        ::chmod(entry.path().c_str(), 0755);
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
