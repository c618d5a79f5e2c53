// Opening a regular file for reading without ever waiting.
#include "RegularFile.h"

#include "Failure.h"
#include "FileText.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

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
    // Character and block devices end up here, as does anything else the tests above let through.
    return ENOTSUP;
}

} // namespace

FileDescriptor RegularFile::openWithoutWaiting(const std::string& path)
{
    // With O_NONBLOCK a pipe opens at once even without a writer, and O_NOCTTY keeps a terminal
    // from becoming the process's controlling one.
    return FileDescriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

FileDescriptor RegularFile::open(const std::string& path)
{
    FileDescriptor fd = openWithoutWaiting(path);
    if (!fd)
        throw Failure(FileText::cannotOpen(FileText::fullPath(path), errno));
    // If this throws, `fd` closes the descriptor as it goes out of scope.
    requireRegular(fd, path);
    return fd;
}

void RegularFile::requireRegular(const FileDescriptor& fd, const std::string& path)
{
    struct stat info {};
    // Asks the open descriptor, not the path, so the answer holds for the very file that will be
    // read even if the name is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0)
        throw Failure(FileText::cannotOpen(FileText::fullPath(path), errno));
    // A folder opens without error under O_RDONLY, so its EISDIR comes from here and not from the
    // open.
    if (const int error = refusal(info.st_mode))
        throw Failure(FileText::cannotOpen(FileText::fullPath(path), error));
}

} // namespace kisera
