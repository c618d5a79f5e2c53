// Things that can stand where a file is expected: pipes, links, folders, huge sparse files.
#pragma once

#include <cstdint>
#include <filesystem>

namespace kisera::test {

class OddFiles {
public:
    static void pipe(const std::filesystem::path& at);
    static void sparse(const std::filesystem::path& at, std::uint64_t size);
    static void link(const std::filesystem::path& at, const std::filesystem::path& to);
    // How many descriptors this process has open now.
    static int openDescriptors();
};

} // namespace kisera::test
