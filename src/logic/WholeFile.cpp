// Reading a whole file.
#include "WholeFile.h"

#include "Failure.h"
#include "FileText.h"
#include "Texts.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kisera {

namespace {

// Why a file that opened is still not one we read.
int refusal(mode_t mode)
{
    if (S_ISREG(mode))
        return 0;
    if (S_ISDIR(mode))
        return EISDIR;
    if (S_ISFIFO(mode))
        return ESPIPE;
    if (S_ISSOCK(mode))
        return ENXIO;
    // What remains, such as a character or block device, is refused as unsupported.
    return ENOTSUP;
}

} // namespace

FileDescriptor WholeFile::openWithoutWaiting(const std::string& path)
{
    // Without O_NONBLOCK, opening a named pipe would wait for a writer; O_NOCTTY keeps a terminal
    // from becoming the process's controlling terminal.
    return FileDescriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

FileDescriptor WholeFile::open(const std::string& path)
{
    FileDescriptor fd = openWithoutWaiting(path);
    if (!fd)
        throw Failure(FileText::cannotOpen(FileText::fullPath(path), errno));
    // The check uses the open descriptor, not the path, so it judges the very file that will be
    // read even if the name is replaced meanwhile.
    requireRegular(fd, path);
    return fd;
}

void WholeFile::requireRegular(const FileDescriptor& fd, const std::string& path)
{
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        throw Failure(FileText::cannotOpen(FileText::fullPath(path), errno));
    // Zero from refusal means a regular file; any other value is an errno code whose text becomes
    // the reason.
    if (const int error = refusal(info.st_mode))
        throw Failure(FileText::cannotOpen(FileText::fullPath(path), error));
}

std::string WholeFile::read(const std::string& path, std::size_t limit)
{
    const FileDescriptor fd = open(path);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        throw Failure(std::string(text::ReadError));
    const auto tooLarge = [&] { return Failure(FileText::cannotOpen(FileText::fullPath(path), EFBIG)); };
    // Tested before the reserve below, so an oversized file costs no memory.
    if (static_cast<std::uintmax_t>(info.st_size) > limit)
        throw tooLarge();

    std::string bytes;
    // The size only saves reallocations; the loop reads until the end of the file, whether it has
    // grown or shrunk since.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        // A signal interrupted the read before any byte arrived, so it is simply tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw Failure(std::string(text::ReadError));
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
