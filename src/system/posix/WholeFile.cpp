// Reading a whole file through POSIX calls. The reason given for a folder is EISDIR's, for a pipe
// ESPIPE's, for a socket ENXIO's, for a device ENOTSUP's.
#include "WholeFile.h"

#include "Failure.h"
#include "FileText.h"
#include "RegularFile.h"
#include "Texts.h"

#include <cerrno>
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>

namespace kisera {

std::string WholeFile::read(const std::string& path, std::size_t limit)
{
    const FileDescriptor fd = RegularFile::open(path);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        throw Failure(std::string(text::ReadError));
    const auto tooLarge = [&] { return Failure(FileText::cannotOpen(FileText::fullPath(path), EFBIG)); };
    // A size equal to `limit` passes: with a limit of 100, a file of 100 bytes is read and one of
    // 101 is refused before any read.
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        throw tooLarge();

    std::string bytes;
    // Only a hint that spares reallocations: the loop reads until the end of the file, so one that
    // shrinks or grows meanwhile gives what was actually read.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        // A signal came before any byte was read, so asking again loses nothing.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw Failure(std::string(text::ReadError));
        // Zero means the end of the file; an empty file gives an empty string.
        if (n == 0)
            break;
        // A file that grows while it is read is held to the same limit.
        if (bytes.size() + static_cast<std::size_t>(n) > limit)
            throw tooLarge();
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

} // namespace kisera
