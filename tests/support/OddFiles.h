// Things that can stand where a file is expected: pipes, links, folders, huge sparse files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kisera::test {

class OddFiles {
public:
    static void pipe(const std::filesystem::path& at);
    static void sparse(const std::filesystem::path& at, std::uint64_t size);
    static void link(const std::filesystem::path& at, const std::filesystem::path& to);
    // How many descriptors this process has open now.
    static int openDescriptors();

    // What can stand in the place of a file that is read whole, and the system's reason that
    // its open failure then gives: a pipe, a folder, a device, and files past `sizeLimit`.
    struct InPlace {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::string reason;
    };
    static std::vector<InPlace> notRegularOrTooLarge(std::uint64_t sizeLimit);
};

} // namespace kisera::test
