// The launch counter on POSIX: what it reports, what it leaves alone, and how its save survives the file system.
#include "LaunchCounter.h"

#include "CounterFolder.h"
#include "FailureOf.h"
#include "FolderLock.h"
#include "OddFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace kisera {
namespace {

namespace fs = std::filesystem;
using test::CounterFolder;

// The system's file calls, except that no new file can be made beside "sav.dat": errno `Error`.
template <int Error>
FileCalls noNewFiles()
{
    FileCalls calls = FileCalls::system();
    calls.makeTemp = [](const char*) {
        errno = Error;
        return -1;
    };
    return calls;
}

TEST_F(CounterFolder, MissingFileIsReportedWithItsFullPathAndNotCreated)
{
    LaunchCounter counter(path);
    EXPECT_EQ(failureOf(counter), "ファイル \"" + path + "\" は開けません。No such file or directory");
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(CounterFolder, RelativePathIsReportedAsAFullPath)
{
    const auto previous = fs::current_path();
    fs::current_path(folder);
    LaunchCounter counter;
    const std::string text = failureOf(counter);
    fs::current_path(previous);
    EXPECT_EQ(text, "ファイル \"" + path + "\" は開けません。No such file or directory");
}

TEST_F(CounterFolder, ReadOnlyFileIsReadButNotRewritten)
{
    put("4\r\n");
    ::chmod(path.c_str(), 0444);
    LaunchCounter counter(path);
    EXPECT_EQ(failureOf(counter), "ファイル \"" + path + "\" を作成できません。Permission denied");
    EXPECT_EQ(contents(), "4\r\n");
    EXPECT_EQ(filesInFolder(), 1u);
}

// A file any write bit allows is saved and keeps its mode: one the owner may not write but its group
// may (a play folder shared by a group) is written by root, and refused as read-only to its owner.
TEST_F(CounterFolder, KeepsThePermissionsOfTheOldFile)
{
    const bool root = ::geteuid() == 0;
    for (const mode_t mode : {0600, 0664, 0620, 0464, 0446}) {
        SCOPED_TRACE(mode);
        put("1\r\n");
        ::chmod(path.c_str(), mode);
        LaunchCounter counter(path);
        if ((mode & S_IWUSR) == 0 && !root) {
            EXPECT_EQ(failureOf(counter), "ファイル \"" + path + "\" を作成できません。Permission denied");
            EXPECT_EQ(contents(), "1\r\n");
            continue;
        }
        EXPECT_EQ(counter.update(), 2);
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, mode);
    }
}

// Every way the save can fail after reading: the old file stays whole and no temporary remains.
TEST_F(CounterFolder, FailedSaveKeepsTheOldFile)
{
    struct Case {
        const char* name;
        FileCalls calls;
        std::string text;
    };
    FileCalls full = FileCalls::system();
    full.write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    FileCalls shortWrite = FileCalls::system();
    shortWrite.write = [](int fd, const void* data, size_t size) -> ssize_t {
        static bool first = true; // one byte lands, then the disk is full
        if (std::exchange(first, false))
            return ::write(fd, data, size > 0 ? 1 : 0);
        errno = ENOSPC;
        return -1;
    };
    FileCalls noSync = FileCalls::system();
    noSync.sync = [](int) {
        errno = EIO;
        return -1;
    };
    FileCalls noRename = FileCalls::system();
    noRename.rename = [](const char*, const char*) {
        errno = EXDEV;
        return -1;
    };
    const std::string creation = "ファイル \"" + path + "\" を作成できません。";
    const Case cases[] = {
        {"disk full", full, "ストリームへの書き込みエラー"},
        {"disk full mid-file", shortWrite, "ストリームへの書き込みエラー"},
        {"flush fails", noSync, "ストリームへの書き込みエラー"},
        {"rename refused", noRename, creation + "Invalid cross-device link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put("8\r\nkeep\r\n");
        LaunchCounter counter(path, c.calls);
        EXPECT_EQ(failureOf(counter), c.text);
        EXPECT_EQ(contents(), "8\r\nkeep\r\n");
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

// A folder that takes no new file, with a file in it that may be written: the file is
// rewritten in place; when that write fails too, the write error is reported.
TEST_F(CounterFolder, NoNewFileBesideItRewritesTheFileInPlace)
{
    const FileCalls closedFolder = noNewFiles<EACCES>();
    put("8\r\nkeep\r\n");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    EXPECT_EQ(LaunchCounter(path, closedFolder).update(), 9);
    EXPECT_EQ(contents(), "9\r\nkeep\r\n");
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(filesInFolder(), 1u);

    FileCalls closedAndFull = closedFolder;
    closedAndFull.write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    LaunchCounter full(path, closedAndFull);
    EXPECT_EQ(failureOf(full), "ストリームへの書き込みエラー");
    EXPECT_EQ(filesInFolder(), 1u);
}

// A file system that refuses to rename over an existing name (FAT through FUSE 3: EEXIST) still
// counts the start: the file is rewritten in place, and neither staging name nor new file stays.
// When that rewrite fails, the old count stays and the write error is reported.
TEST_F(CounterFolder, RenameOverAnExistingNameRefusedRewritesInPlace)
{
    static int renames = 0;
    FileCalls noReplace = FileCalls::system();
    noReplace.rename = [](const char*, const char*) {
        ++renames;
        errno = EEXIST;
        return -1;
    };
    FileCalls noReplaceNoUnnamed = noReplace;
    noReplaceNoUnnamed.makeTemp = noNewFiles<EOPNOTSUPP>().makeTemp;
    for (const FileCalls& calls : {noReplace, noReplaceNoUnnamed}) {
        put("8\r\nkeep\r\n");
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        renames = 0;
        EXPECT_EQ(LaunchCounter(path, calls).update(), 9);
        EXPECT_EQ(renames, 1);
        EXPECT_EQ(contents(), "9\r\nkeep\r\n");
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(filesInFolder(), 1u);
    }

    FileCalls noReplaceNoFlush = noReplace;
    noReplaceNoFlush.sync = [](int fd) { // the new file's flush passes, the rewrite's fails
        static int syncs = 0;
        if (++syncs == 1)
            return ::fsync(fd);
        errno = EIO;
        return -1;
    };
    put("8\r\nkeep\r\n");
    LaunchCounter failing(path, noReplaceNoFlush);
    EXPECT_EQ(failureOf(failing), "ストリームへの書き込みエラー");
    EXPECT_EQ(filesInFolder(), 1u);
}

// In place, a text of the same length is written over only the bytes that change, so that a kill
// leaves the old count or the new one; a text of another length is written whole, and a shorter
// one leaves no tail of the old.
TEST_F(CounterFolder, InPlaceRewriteWritesWhatChangesAndCutsTheOldTail)
{
    static std::vector<std::size_t> writes;
    FileCalls recorded = noNewFiles<EACCES>();
    recorded.write = [](int fd, const void* data, size_t size) -> ssize_t {
        writes.push_back(size);
        return ::write(fd, data, size);
    };
    struct Case {
        const char* before;
        const char* after;
        std::vector<std::size_t> writes;
    };
    const Case cases[] = {
        {"8\r\nkeep\r\n", "9\r\nkeep\r\n", {1}},
        {"19\r\nkeep\r\n", "20\r\nkeep\r\n", {2}},
        {"9\r\nkeep\r\n", "10\r\nkeep\r\n", {10}},
        {"007\r\nkeep\r\n", "8\r\nkeep\r\n", {9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        put(c.before);
        writes.clear();
        LaunchCounter(path, recorded).update();
        EXPECT_EQ(contents(), c.after);
        EXPECT_EQ(writes, c.writes);
    }
}

// A text of another length is rewritten in place after its space is reserved. A file system
// without the reservation (NFSv3, sshfs: EOPNOTSUPP) still counts the start; any other refusal (a
// full disk) is the write error, found before a byte of the old count is overwritten.
TEST_F(CounterFolder, InPlaceRewriteOfAnotherLengthReservesItsSpaceWhereItCan)
{
    static int refusal = 0;
    static std::vector<off_t> reserved;
    FileCalls calls = noNewFiles<EACCES>();
    calls.reserve = [](int, off_t length) {
        reserved.push_back(length);
        errno = refusal;
        return -1;
    };
    struct Case {
        int refusal;
        std::optional<std::int32_t> count;
        std::string after;
    };
    const Case cases[] = {
        {EOPNOTSUPP, 10, "10\r\nkeep\r\n"},
        {ENOSPC, std::nullopt, "9\r\nkeep\r\n"},
        {EIO, std::nullopt, "9\r\nkeep\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        put("9\r\nkeep\r\n");
        refusal = c.refusal;
        reserved.clear();
        LaunchCounter counter(path, calls);
        if (c.count)
            EXPECT_EQ(counter.update(), *c.count);
        else
            EXPECT_EQ(failureOf(counter), "ストリームへの書き込みエラー");
        EXPECT_EQ(reserved, std::vector<off_t>{10});
        EXPECT_EQ(contents(), c.after);
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

// A file system that reports a write it did not keep is found as the count is saved: the file is
// read back after the flush, and the write error is reported at once rather than the start lost.
TEST_F(CounterFolder, InPlaceRewriteNotKeptByTheFileSystemIsAWriteError)
{
    FileCalls forgetful = noNewFiles<EACCES>();
    forgetful.write = [](int, const void*, size_t size) -> ssize_t { return static_cast<ssize_t>(size); };
    for (const char* before : {"8\r\nkeep\r\n", "9\r\nkeep\r\n"}) {
        SCOPED_TRACE(before);
        put(before);
        LaunchCounter counter(path, forgetful);
        EXPECT_EQ(failureOf(counter), "ストリームへの書き込みエラー");
        EXPECT_EQ(contents().substr(0, 9), before); // the old count is still there to read
    }
    // The same rewrite kept by the file system is no error.
    put("8\r\nkeep\r\n");
    EXPECT_EQ(LaunchCounter(path, noNewFiles<EACCES>()).update(), 9);
}

// A file system that cannot store a mode (FAT, exFAT, NTFS through FUSE, CIFS) refuses to set
// one: the count is saved all the same. Any other failure to set it is a failed write.
TEST_F(CounterFolder, ModeRefusedByTheFileSystemStillSaves)
{
    static int error = 0;
    FileCalls modeless = FileCalls::system();
    modeless.changeMode = [](int, mode_t) {
        errno = error;
        return -1;
    };
    for (const int e : {ENOSYS, EPERM, EOPNOTSUPP, EIO}) {
        SCOPED_TRACE(e);
        error = e;
        put("8\r\nkeep\r\n");
        LaunchCounter counter(path, modeless);
        if (e == EIO) {
            EXPECT_EQ(failureOf(counter), "ストリームへの書き込みエラー");
            EXPECT_EQ(contents(), "8\r\nkeep\r\n");
        } else {
            EXPECT_EQ(counter.update(), 9);
            EXPECT_EQ(contents(), "9\r\nkeep\r\n");
        }
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

// The new file is on the disk before it gets the name, and the folder after the rename, so that
// a power cut leaves the old count or the new one.
TEST_F(CounterFolder, FileIsFlushedBeforeTheRenameAndTheFolderAfterIt)
{
    static std::vector<std::string> steps;
    FileCalls recorded = FileCalls::system();
    recorded.sync = [](int fd) {
        struct stat info {};
        ::fstat(fd, &info);
        steps.push_back(S_ISDIR(info.st_mode) ? "sync folder" : "sync file");
        return ::fsync(fd);
    };
    recorded.rename = [](const char* from, const char* to) {
        steps.push_back("rename");
        return ::rename(from, to);
    };
    put("1\r\n");
    steps.clear();
    LaunchCounter(path, recorded).update();
    EXPECT_EQ(steps, (std::vector<std::string>{"sync file", "rename", "sync folder"}));
}

// Starts at the same moment take turns: one waits while another holds the folder, then counts on
// from what the other saved.
TEST_F(CounterFolder, StartsTakeTurnsOnTheFolder)
{
    put("4\r\n");
    std::optional<FolderLock> other(std::in_place, path);
    ASSERT_TRUE(other->held());
    std::int32_t counted = 0;
    std::thread start([&] { counted = LaunchCounter(path).update(); });
    // Nothing to wait for but time: an update that did not wait would be done well within this.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(contents(), "4\r\n");
    put("5\r\n"); // what the other start saved
    other.reset();
    start.join();
    EXPECT_EQ(counted, 6);
    EXPECT_EQ(contents(), "6\r\n");

    // A holder that never lets go only delays the next one, which then goes on unlocked.
    const FolderLock stuck(path);
    const FolderLock impatient(path, 1);
    EXPECT_TRUE(stuck.held());
    EXPECT_FALSE(impatient.held());
}

// Play folders that share one count through a link take turns on the folder of the count itself,
// not on the folders of the links.
TEST_F(CounterFolder, LinkedCountTakesTurnsOnItsOwnFolder)
{
    test::TempFolder elsewhere;
    elsewhere.write("shared.dat", "1\r\n");
    test::OddFiles::link(path, elsewhere.path() / "shared.dat");
    const FolderLock direct((elsewhere.path() / "shared.dat").string());
    ASSERT_TRUE(direct.held());
    EXPECT_FALSE(FolderLock(path, 1).held());
}

// Each answer a file system without unnamed files gives (EOPNOTSUPP, EISDIR, EINVAL) still has the
// file replaced whole, through the staging name, and never rewritten where it is.
TEST_F(CounterFolder, NoUnnamedFilesStillReplacesTheFileWhole)
{
    for (const FileCalls& calls : {noNewFiles<EOPNOTSUPP>(), noNewFiles<EISDIR>(), noNewFiles<EINVAL>()}) {
        put("1\r\n");
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        EXPECT_EQ(LaunchCounter(path, calls).update(), 2);
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino);
        EXPECT_EQ(contents(), "2\r\n");
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

// Where unnamed files cannot be made, the new file is written under a staging name, and a
// staging file left by a save that was killed is removed by the next one.
TEST_F(CounterFolder, StagingNameIsUsedWhenNeededAndNeverLeftBehind)
{
    const FileCalls noUnnamed = noNewFiles<EOPNOTSUPP>();
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed new file" : "named new file");
        put("1\r\n");
        temp.write(".sav.dat.saving", "left by a killed save");
        EXPECT_EQ(LaunchCounter(path, unnamed ? FileCalls::system() : noUnnamed).update(), 2);
        EXPECT_EQ(contents(), "2\r\n");
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

// "sav.dat" is the player's file: a link is followed and stays a link; owner and group stay.
TEST_F(CounterFolder, SaveKeepsTheLinkTheOwnerAndTheGroup)
{
    test::TempFolder elsewhere;
    elsewhere.write("mine.dat", "6\r\nnotes\r\n");
    test::OddFiles::link(path, elsewhere.path() / "mine.dat");
    EXPECT_EQ(LaunchCounter(path).update(), 7);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(elsewhere.read("mine.dat"), "7\r\nnotes\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), fs::directory_iterator()), 1);

    if (::geteuid() != 0)
        GTEST_SKIP() << "giving a file to another owner needs root";
    fs::remove(path);
    put("1\r\n");
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    LaunchCounter(path).update();
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
}

// Whatever stands in the file's place is refused at once, never waited on or read into
// memory, and no descriptor is left open.
TEST_F(CounterFolder, WhatIsNoRegularFileIsRefusedAtOnce)
{
    const int descriptors = test::OddFiles::openDescriptors();
    for (const auto& odd : test::OddFiles::notRegularOrTooLarge(LaunchCounter::SizeLimit)) {
        SCOPED_TRACE(odd.name);
        fs::remove_all(path);
        odd.make(path);
        LaunchCounter counter(path);
        EXPECT_EQ(failureOf(counter), "ファイル \"" + path + "\" は開けません。" + odd.reason);
        EXPECT_EQ(test::OddFiles::openDescriptors(), descriptors);
    }

    // A file of exactly the limit is still read: a count, then the NULs that end the text.
    fs::remove_all(path);
    test::OddFiles::sparse(path, LaunchCounter::SizeLimit);
    {
        std::FILE* file = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(file, nullptr);
        std::fputs("7\r\n", file);
        std::fclose(file);
    }
    EXPECT_EQ(LaunchCounter(path).update(), 8);
    EXPECT_EQ(contents(), "8\r\n");
}

} // namespace
} // namespace kisera
