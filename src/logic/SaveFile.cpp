// Replacing a small file whole.
#include "SaveFile.h"

#include "Failure.h"
#include "FileText.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kisera {

namespace {

constexpr mode_t AnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t NewFileMode = 0644;

// Refuses a target that may not be written, before anything is created.
void checkWritable(const std::string& path, const std::string& fullPath, mode_t& mode)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A missing target is no failure: the rename creates it, with the default mode.
        if (errno == ENOENT) {
            mode = NewFileMode;
            return;
        }
        throw Failure(FileText::cannotCreate(fullPath, errno));
    }
    if (S_ISDIR(info.st_mode))
        throw Failure(FileText::cannotCreate(fullPath, EISDIR));
    // Root may write anything; a file with no write bit at all is still read-only.
    if ((info.st_mode & AnyWrite) == 0)
        throw Failure(FileText::cannotCreate(fullPath, EACCES));
    // Renaming over a file needs write permission on its folder, not on the file, so this open
    // asks the system about the file itself. Without O_TRUNC it leaves the contents alone.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        throw Failure(FileText::cannotCreate(fullPath, errno));
    ::close(fd);
    // Drops the file type bits, which fchmod does not take: 0100644 becomes 0644.
    mode = info.st_mode & 07777;
}

bool writeAll(const FileCalls& calls, int fd, std::string_view bytes)
{
    // A write may take only part of the bytes, so the loop goes on with the rest.
    while (!bytes.empty()) {
        const ssize_t n = calls.write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too; retrying it could loop forever.
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void syncFolder(const std::string& path)
{
    // A bare name such as "sav.dat" has an empty parent path, which stands for the current folder.
    auto folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return; // the rename stands; only its durability across power loss is weaker
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileCalls FileCalls::system()
{
    return FileCalls{
        [](char* pattern) { return ::mkostemp(pattern, O_CLOEXEC); },
        ::write,
        ::fsync,
        ::rename,
    };
}

void SaveFile::replace(const std::string& path, std::string_view bytes, const FileCalls& calls)
{
    const std::string fullPath = FileText::fullPath(path);
    mode_t mode = NewFileMode;
    checkWritable(path, fullPath, mode);

    // The new file lies beside the target because a rename cannot cross file systems.
    std::string pattern = path + ".XXXXXX";
    // makeTemp writes the chosen name over the X's, so it needs a writable buffer ending in NUL.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = calls.makeTemp(name.data());
    if (fd < 0)
        throw Failure(FileText::cannotCreate(fullPath, errno));
    const std::string tempName(name.data());

    // The mode is set first because mkostemp creates the file as 0600. The sync must succeed
    // before the rename, or a crash could leave the target's name on missing data.
    const bool written = ::fchmod(fd, mode) == 0 && writeAll(calls, fd, bytes) && calls.sync(fd) == 0;
    // Kept out of the chain above so that the descriptor is closed even when a step there fails.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(tempName.c_str());
        throw Failure(FileText::WriteError);
    }
    if (calls.rename(tempName.c_str(), path.c_str()) != 0) {
        // Saved before unlink, which may overwrite errno.
        const int error = errno;
        ::unlink(tempName.c_str());
        throw Failure(FileText::cannotCreate(fullPath, error));
    }
    syncFolder(path);
}

} // namespace kisera
