// Things that can stand where a file is expected.
#include "OddFiles.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace kisera::test {

// Puts awkward things at a path where a test expects a plain file, making the parent folders first
// and throwing when a step fails. The list at the end pairs such makers with the error text
// expected on opening; nothing is created until a caller runs an entry's make.
void OddFiles::pipe(const std::filesystem::path& at)
{
    std::filesystem::create_directories(at.parent_path());
    if (::mkfifo(at.c_str(), 0644) != 0)
        throw std::runtime_error("mkfifo failed");
}

void OddFiles::sparse(const std::filesystem::path& at, std::uint64_t size)
{
    std::filesystem::create_directories(at.parent_path());
    const int fd = ::open(at.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Growing an empty file by ftruncate writes no data, so even 100 GB takes almost no disk
    // space.
    const bool made = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    // Closed before the throw, so a failure leaks no descriptor.
    if (fd >= 0)
        ::close(fd);
    if (!made)
        throw std::runtime_error("cannot make a sparse file");
}

void OddFiles::link(const std::filesystem::path& at, const std::filesystem::path& to)
{
    std::filesystem::create_directories(at.parent_path());
    std::filesystem::create_symlink(to, at);
}

int OddFiles::openDescriptors()
{
    int count = 0;
    // The iteration's own descriptor is counted too; it cancels out when two counts are compared.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

std::vector<OddFiles::InPlace> OddFiles::notRegularOrTooLarge(std::uint64_t sizeLimit)
{
    using std::filesystem::path;
    return {
        {"a named pipe", [](const path& at) { pipe(at); }, "Illegal seek"},
        {"a folder", [](const path& at) { std::filesystem::create_directories(at); }, "Is a directory"},
        {"a link to a device", [](const path& at) { link(at, "/dev/zero"); }, "Operation not supported"},
        {"a sparse 100 GB file", [](const path& at) { sparse(at, 100ull << 30); }, "File too large"},
        {"one byte past the limit", [sizeLimit](const path& at) { sparse(at, sizeLimit + 1); }, "File too large"},
    };
}

} // namespace kisera::test
