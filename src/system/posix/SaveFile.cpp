// Replacing a small file whole through POSIX calls.
//
// The save keeps the old file's permissions, and its owner and group where the system lets us.
// When the path is a symbolic link the target is the file it leads to, and the link stays a link.
//
// The new file has no name while it is written (O_TMPFILE); it is named ".<name>.saving" beside
// the target only for the moment between being linked and renamed, or for the whole write on a
// file system without O_TMPFILE. A name left by a save that was killed is removed by the next
// save, so nothing accumulates.
//
// A file system that cannot store a mode or an owner (FAT, exFAT, NTFS through FUSE, CIFS)
// refuses to set them (ENOSYS, EPERM, EOPNOTSUPP): the file is saved all the same.
//
// When no new file can be made beside the target (a folder the player may not write to) but the
// target itself may be written, it is rewritten in place and flushed. A new text of the old
// length is written over only the bytes that change (a count going from 8 to 9 is one byte: a
// kill leaves the old text or the new); any other in one write call, which a kill can still cut
// short in a long file. Its space is reserved first where the file system can (so a full disk is
// found before a byte is overwritten). The file is read back after the flush, past the system's
// cache: a file system that reports a write it did not keep (as some FUSE file systems do) gives
// the write error now, not a lost count at the next start.
//
// A file system that refuses to rename over an existing name (EEXIST) has the target rewritten in
// place the same way, and the new file removed.
#include "SaveFile.h"

#include "Failure.h"
#include "FileDescriptor.h"
#include "FileText.h"
#include "Texts.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kisera {

namespace {

namespace fs = std::filesystem;

constexpr mode_t AnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t NewFileMode = 0644;
// The target opened for writing where it is (non-blocking, so that no special file can hold
// the save up), or -1 with errno set. `access` is O_WRONLY or O_RDWR.
int openForWriting(const std::string& path, int access = O_WRONLY)
{
    return ::open(path.c_str(), access | O_NONBLOCK | O_CLOEXEC);
}

// What a file system that cannot store a mode or an owner answers when asked to.
bool cannotStore(int error)
{
    return error == ENOSYS || error == EPERM || error == EOPNOTSUPP;
}

struct Target {
    std::string path;   // the file itself, links followed
    mode_t mode = NewFileMode;
    uid_t owner = static_cast<uid_t>(-1);
    gid_t group = static_cast<gid_t>(-1);
};

// The file a symbolic link leads to, so that the save replaces the player's file and
// not the link; any other path as it is.
std::string followLinks(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

// Refuses a target that may not be written, before anything is created.
Target checkWritable(const std::string& path, const std::string& fullPath)
{
    Target target;
    target.path = followLinks(path);
    struct stat info {};
    if (::stat(target.path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return target;
        throw Failure(FileText::cannotCreate(fullPath, errno));
    }
    if (S_ISDIR(info.st_mode))
        throw Failure(FileText::cannotCreate(fullPath, EISDIR));
    if (!S_ISREG(info.st_mode))
        throw Failure(FileText::cannotCreate(fullPath, ENOTSUP));
    // Root may write anything; a file with no write bit at all is still read-only.
    if ((info.st_mode & AnyWrite) == 0)
        throw Failure(FileText::cannotCreate(fullPath, EACCES));
    if (!FileDescriptor(openForWriting(target.path)))
        throw Failure(FileText::cannotCreate(fullPath, errno));
    target.mode = info.st_mode & 07777;
    target.owner = info.st_uid;
    target.group = info.st_gid;
    return target;
}

bool writeAll(const FileCalls& calls, int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = calls.write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void syncFolder(const std::string& folder, const FileCalls& calls)
{
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd)
        calls.sync(fd.get()); // the rename stands either way; this only makes it last a power cut
}

// What the file holds, when it holds exactly `size` bytes and they can be read.
std::optional<std::string> contentsOfSize(int fd, std::size_t size)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || static_cast<std::size_t>(info.st_size) != size)
        return std::nullopt;
    std::string into(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, into.data() + got, size - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        got += static_cast<std::size_t>(n);
    }
    return into;
}

// The part of `bytes` that differs from what the file holds now, when the file holds as many
// bytes and can be read: [first, end). Nothing (first == end) when they are the same.
std::optional<std::pair<std::size_t, std::size_t>> changedPart(int fd, std::string_view bytes)
{
    const auto old = contentsOfSize(fd, bytes.size());
    if (!old)
        return std::nullopt;
    std::size_t first = 0;
    while (first < old->size() && (*old)[first] == bytes[first])
        ++first;
    std::size_t end = old->size();
    while (end > first && (*old)[end - 1] == bytes[end - 1])
        --end;
    return std::pair{first, end};
}

// Whether the flushed file at `path` holds exactly `bytes`, read from the file system rather than
// from the pages the write left in memory. A file that cannot be opened for reading (a player's
// file that only its owner's group may read, say) is taken on trust: there is nothing to compare.
bool holds(const std::string& path, std::string_view bytes)
{
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd)
        return true;
    // The flush made the pages clean, so they can be dropped and the next read reaches the disk
    // (or the FUSE daemon); where the system keeps them all the same, the check sees the cache.
    ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_DONTNEED);
    const auto now = contentsOfSize(fd.get(), bytes.size());
    return now && *now == bytes;
}

// Rewrites the target where it is, flushed and read back: for a target whose folder takes no new
// file. False when the target cannot be opened for writing; throws the write error after that.
bool rewriteInPlace(const Target& target, std::string_view bytes, const FileCalls& calls)
{
    // Read and write where the file may be read, so that only the bytes that change are written.
    FileDescriptor fd(openForWriting(target.path, O_RDWR));
    const auto changed = fd ? changedPart(fd.get(), bytes) : std::nullopt;
    if (!fd)
        fd.reset(openForWriting(target.path));
    if (!fd)
        return false;
    const auto size = static_cast<off_t>(bytes.size());
    bool written = false;
    if (changed) {
        const auto [first, end] = *changed;
        written = (first == end || (::lseek(fd.get(), static_cast<off_t>(first), SEEK_SET) >= 0 &&
                                    writeAll(calls, fd.get(), bytes.substr(first, end - first)))) &&
                  calls.sync(fd.get()) == 0;
    } else {
        const bool reserved = size == 0 || calls.reserve(fd.get(), size) == 0 || errno == EOPNOTSUPP;
        written = reserved && writeAll(calls, fd.get(), bytes) && ::ftruncate(fd.get(), size) == 0 &&
                  calls.sync(fd.get()) == 0;
    }
    if (!fd.close() || !written || !holds(target.path, bytes))
        throw Failure(std::string(text::WriteError));
    return true;
}

} // namespace

FileCalls FileCalls::system()
{
    return FileCalls{
        [](const char* folder) { return ::open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600); },
        ::write,
        ::fsync,
        ::rename,
        ::fchmod,
        [](int fd, off_t length) { return ::fallocate(fd, 0, 0, length); },
    };
}

void SaveFile::replace(const std::string& path, std::string_view bytes, const FileCalls& calls)
{
    const std::string fullPath = FileText::fullPath(path);
    const Target target = checkWritable(path, fullPath);

    const fs::path targetPath(target.path);
    const std::string folder = targetPath.has_parent_path() ? targetPath.parent_path().string() : ".";
    const std::string staging = (fs::path(folder) / ("." + targetPath.filename().string() + ".saving")).string();
    ::unlink(staging.c_str()); // left by a save that was killed, if any

    FileDescriptor fd(calls.makeTemp(folder.c_str()));
    bool named = false;
    if (!fd && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // A file system without unnamed files: write under the staging name instead.
        fd.reset(::open(staging.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        named = true;
    }
    if (!fd) {
        const int error = errno;
        if (rewriteInPlace(target, bytes, calls))
            return;
        throw Failure(FileText::cannotCreate(fullPath, error));
    }

    const auto abandon = [&](Failure failure) {
        if (named)
            ::unlink(staging.c_str());
        return failure;
    };
    // Not ours to insist on: only root may give a file to another owner, and some file systems
    // store neither owner nor mode.
    [[maybe_unused]] const int kept = ::fchown(fd.get(), target.owner, target.group);
    const bool modeKept = calls.changeMode(fd.get(), target.mode) == 0 || cannotStore(errno);
    if (!modeKept || !writeAll(calls, fd.get(), bytes) || calls.sync(fd.get()) != 0)
        throw abandon(Failure(std::string(text::WriteError)));
    if (!named) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, staging.c_str(), AT_SYMLINK_FOLLOW) != 0)
            throw Failure(FileText::cannotCreate(fullPath, errno));
        named = true;
    }
    if (!fd.close())
        throw abandon(Failure(std::string(text::WriteError)));
    if (calls.rename(staging.c_str(), target.path.c_str()) != 0) {
        const int error = errno;
        // Some file systems refuse to rename over a name that exists (FAT through FUSE 3
        // answers EEXIST): the target is then rewritten where it is, as for a closed folder.
        try {
            if (error != EEXIST || !rewriteInPlace(target, bytes, calls))
                throw Failure(FileText::cannotCreate(fullPath, error));
        } catch (const Failure& failure) {
            throw abandon(failure);
        }
        ::unlink(staging.c_str());
    }
    syncFolder(folder, calls);
}

} // namespace kisera
