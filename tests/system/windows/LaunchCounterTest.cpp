// The launch counter on Windows: the system's own faults, each reported and the count never lost.
#include "LaunchCounter.h"

#include "CounterFolder.h"
#include "FileText.h"
#include "FolderLock.h"
#include "SaveFile.h"
#include "SystemReason.h"
#include "Texts.h"
#include "WideText.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace kisera {
namespace {

namespace fs = std::filesystem;
using test::CounterFolder;

std::string cannotOpen(const std::string& path, DWORD error)
{
    return text::cannotOpen(path, SystemReason::of(static_cast<int>(error)));
}

std::string cannotCreate(const std::string& path, DWORD error)
{
    return text::cannotCreate(path, SystemReason::of(static_cast<int>(error)));
}

// Another program that holds "sav.dat" open, sharing it only as `share` allows.
class Holder {
public:
    Holder(const std::string& path, DWORD access, DWORD share)
        : handle_(::CreateFileW(WideText::fromUtf8(path).c_str(), access, share, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~Holder() { ::CloseHandle(handle_); }
    bool holds() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

TEST_F(CounterFolder, TheSystemsReasonsReachThePlayer)
{
    LaunchCounter counter(path);
    // Missing, and the path is the full one with the system's separators.
    EXPECT_EQ(failureOf(counter), cannotOpen(path, ERROR_FILE_NOT_FOUND));
    EXPECT_NE(path.find('\\'), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "sav.dat"));

    // A folder in its place.
    fs::create_directory(folder / "sav.dat");
    EXPECT_EQ(failureOf(counter), cannotOpen(path, ERROR_ACCESS_DENIED));
    fs::remove(folder / "sav.dat");

    // Larger than any count file: refused before it is read.
    {
        put("");
        const HANDLE file = ::CreateFileW((folder / "sav.dat").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        LARGE_INTEGER size{};
        size.QuadPart = static_cast<LONGLONG>(LaunchCounter::SizeLimit) + 1;
        ASSERT_TRUE(::SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && ::SetEndOfFile(file));
        ::CloseHandle(file);
        EXPECT_EQ(failureOf(counter), cannotOpen(path, ERROR_FILE_TOO_LARGE));
        EXPECT_EQ(fs::file_size(folder / "sav.dat"), LaunchCounter::SizeLimit + 1);
    }
}

TEST_F(CounterFolder, RelativePathIsReportedAsAFullPath)
{
    temp.enter();
    LaunchCounter counter;
    EXPECT_EQ(failureOf(counter), cannotOpen(path, ERROR_FILE_NOT_FOUND));
}

// The read-only attribute, and another program that holds the file: the count is not advanced,
// the file is left as it was and nothing is left beside it.
TEST_F(CounterFolder, FileThatMayNotBeWrittenIsLeftAsItWas)
{
    struct Case {
        const char* name;
        DWORD access;
        DWORD share;
        DWORD readOnly;
        std::string (*text)(const std::string&, DWORD);
        DWORD error;
    };
    const Case cases[] = {
        {"read-only attribute", 0, 0, FILE_ATTRIBUTE_READONLY, cannotCreate, ERROR_ACCESS_DENIED},
        {"held without sharing", GENERIC_READ, 0, 0, cannotOpen, ERROR_SHARING_VIOLATION},
        {"held, shared for reading only", GENERIC_READ, FILE_SHARE_READ, 0, cannotCreate, ERROR_SHARING_VIOLATION},
        {"being written by another", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, 0, cannotOpen,
         ERROR_SHARING_VIOLATION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put("4\r\nnotes\r\n");
        const std::wstring wide = (folder / "sav.dat").wstring();
        ::SetFileAttributesW(wide.c_str(), c.readOnly ? c.readOnly : FILE_ATTRIBUTE_NORMAL);
        {
            std::unique_ptr<Holder> holder;
            if (c.access != 0) {
                holder = std::make_unique<Holder>(path, c.access, c.share);
                ASSERT_TRUE(holder->holds());
            }
            LaunchCounter counter(path);
            EXPECT_EQ(failureOf(counter), c.text(path, c.error));
        }
        ::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(contents(), "4\r\nnotes\r\n");
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

// A write or a flush that fails leaves the old count; so does a move over it that the system refuses.
TEST_F(CounterFolder, FailedSaveKeepsTheOldFile)
{
    struct Case {
        const char* name;
        FileCalls calls;
        std::string text;
    };
    FileCalls noWrite = FileCalls::system();
    noWrite.write = [](void*, const void*, unsigned long, unsigned long*) -> int {
        ::SetLastError(ERROR_DISK_FULL);
        return 0;
    };
    FileCalls noFlush = FileCalls::system();
    noFlush.flush = [](void*) -> int {
        ::SetLastError(ERROR_WRITE_FAULT);
        return 0;
    };
    FileCalls noMove = FileCalls::system();
    noMove.replace = [](const wchar_t*, const wchar_t*) -> int {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    };
    const Case cases[] = {
        {"disk full", noWrite, std::string(text::WriteError)},
        {"flush refused", noFlush, std::string(text::WriteError)},
        {"move refused", noMove, cannotCreate(path, ERROR_ACCESS_DENIED)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put("8\r\n");
        LaunchCounter counter(path, c.calls);
        EXPECT_EQ(failureOf(counter), c.text);
        EXPECT_EQ(contents(), "8\r\n");
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

TEST_F(CounterFolder, NameLeftByAKilledSaveIsRemoved)
{
    put("2\r\n");
    temp.write(".sav.dat.saving", "half a co");
    EXPECT_EQ(LaunchCounter(path).update(), 3);
    EXPECT_EQ(contents(), "3\r\n");
    EXPECT_EQ(filesInFolder(), 1u);
}

// A start killed while it held the lock leaves it abandoned (its thread gone without a release):
// the next start takes it over at once, as its own, rather than waiting it out unlocked.
TEST_F(CounterFolder, ALockLeftByAKilledStartIsTakenOver)
{
    FolderLock* left = nullptr;
    std::thread killed([&] { left = new FolderLock(path); });
    killed.join();
    ASSERT_TRUE(left->held());
    EXPECT_TRUE(FolderLock(path, 5).held()) << "the abandoned lock was not taken over";
    delete left;
}

// Starts at the same moment take turns: every one gets a count of its own, none is lost.
TEST_F(CounterFolder, StartsAtOnceAreAllCounted)
{
    for (const int starts : {2, 8}) {
        SCOPED_TRACE(starts);
        put("0\r\n");
        ASSERT_TRUE(FolderLock(path).held());
        constexpr int Each = 10;
        std::vector<std::vector<std::int32_t>> counts(static_cast<std::size_t>(starts));
        std::vector<std::thread> threads;
        for (auto& mine : counts)
            threads.emplace_back([&] {
                for (int i = 0; i < Each; ++i)
                    mine.push_back(LaunchCounter(path).update());
            });
        for (auto& thread : threads)
            thread.join();
        std::set<std::int32_t> all;
        for (const auto& mine : counts)
            all.insert(mine.begin(), mine.end());
        EXPECT_EQ(all.size(), static_cast<std::size_t>(starts * Each));
        EXPECT_EQ(*all.rbegin(), starts * Each);
        EXPECT_EQ(contents(), std::to_string(starts * Each) + "\r\n");
    }
}

} // namespace
} // namespace kisera
