// The launch counter against real files: what it writes back, what it reports, what it leaves alone.
#include "LaunchCounter.h"

#include "Failure.h"
#include "Milestone.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kisera {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own with the path of a sav.dat in it, and removes the folder at
// the end. A test writes the file with put, runs an update, then compares the bytes, the failure's
// text or the number of files left. The counter works on the real file system, so permissions and
// error reasons come from the system unless a test replaces a call.
class CounterFolder : public ::testing::Test {
protected:
    CounterFolder()
    {
        // mkdtemp writes the unique name over the six X in place, so the pattern must be a
        // writable array.
        char pattern[] = "/tmp/kisera-counter-XXXXXX";
        folder = ::mkdtemp(pattern);
        path = (folder / "sav.dat").string();
    }
    ~CounterFolder() override
    {
        ::chmod(path.c_str(), 0644);
        fs::remove_all(folder);
    }

    void put(const std::string& bytes) const
    {
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before a counter opens it. Binary mode keeps the line breaks as given.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string contents() const
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // Only sav.dat itself: no temporary file may be left behind.
    std::size_t filesInFolder() const
    {
        // Names that begin with a dot are counted too, so a hidden temporary file would show.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    std::string failureOf(LaunchCounter& counter) const
    {
        try {
            counter.update();
        } catch (const Failure& failure) {
            return failure.what();
        }
        // Matches no expected text, so an update that succeeds where a failure is due fails the
        // comparison.
        return "(no failure)";
    }

    fs::path folder;
    std::string path;
};

struct Row {
    const char* name;
    std::string before;
    std::optional<std::int32_t> count; // nullopt: the update fails
    std::string after;                 // bytes written, or the failure's text
};

std::string notInteger(const std::string& line)
{
    return "'" + line + "' は整数ではありません";
}

// The first line is the count; later lines are kept, each ending in CR LF. LF, CR and CR LF are
// one break each, but LF CR is two, hence the empty line between C and D. Hex is taken as 32 bits:
// $FFFFFFFF is -1 and becomes 0. Adding one to 2147483647 wraps, while 2147483648 is refused on
// reading. Strings holding a NUL pass their length, or they would end there. Some literals are
// split so that the digit 5 does not join the escape before it.
const Row Rows[] = {
    {"four becomes five", "4\r\n", 5, "5\r\n"},
    {"nineteen becomes twenty", "19\r\n", 20, "20\r\n"},
    {"single line without a break", "3", 4, "4\r\n"},
    {"leading spaces dropped", "  7\r\n", 8, "8\r\n"},
    {"leading zeros", "007", 8, "8\r\n"},
    {"plus sign", "+7", 8, "8\r\n"},
    {"dollar hex", "$13", 20, "20\r\n"},
    {"0x hex", "0x13\n", 20, "20\r\n"},
    {"x hex", "x13", 20, "20\r\n"},
    {"0X hex upper digits", "0XfF", 256, "256\r\n"},
    {"hex leading zeros past eight digits", "$000000000013", 20, "20\r\n"},
    {"hex nine significant digits", "$100000000", std::nullopt, notInteger("$100000000")},
    {"hex all ones is minus one", "$FFFFFFFF", 0, "0\r\n"},
    {"negated hex", "-$1", 0, "0\r\n"},
    {"largest wraps", "2147483647", INT32_MIN, "-2147483648\r\n"},
    {"smallest", "-2147483648", -2147483647, "-2147483647\r\n"},
    {"past the largest", "2147483648", std::nullopt, notInteger("2147483648")},
    {"past the smallest", "-2147483649", std::nullopt, notInteger("-2147483649")},
    {"minus one", "-1", 0, "0\r\n"},
    {"later lines kept", "3\r\nabc\r\n", 4, "4\r\nabc\r\n"},
    {"mixed breaks in later lines", "3\nA\rB\r\nC\n\rD", 4, "4\r\nA\r\nB\r\nC\r\n\r\nD\r\n"},
    {"Shift-JIS later line", "1\r\n\x8a\xf4\x82\xa2\r\n", 2, "2\r\n\x8a\xf4\x82\xa2\r\n"},
    {"NUL in the middle ends the text", std::string("9\r\nab\0cd\r\nef", 12), 10, "10\r\nab\r\n"},
    {"empty file", "", std::nullopt, "リストのインデックスが範囲を超えています (0)"},
    {"NUL first", std::string("\0" "5\r\n", 4), std::nullopt, "リストのインデックスが範囲を超えています (0)"},
    {"break first", "\r\n5\r\n", std::nullopt, notInteger("")},
    {"byte-order mark", "\xEF\xBB\xBF" "5", std::nullopt, notInteger("\xEF\xBB\xBF" "5")},
    {"tab before digits", "\t5", std::nullopt, notInteger("\t5")},
    {"trailing space", "5 ", std::nullopt, notInteger("5 ")},
    {"space after sign", "- 5", std::nullopt, notInteger("- 5")},
    {"spaces only", "   ", std::nullopt, notInteger("   ")},
    {"sign alone", "-", std::nullopt, notInteger("-")},
    {"marker alone", "0x", std::nullopt, notInteger("0x")},
    {"two markers", "$0x1", std::nullopt, notInteger("$0x1")},
    {"format directives are data", "%s%d%n", std::nullopt, notInteger("%s%d%n")},
};

TEST_F(CounterFolder, UpdateWritesTheNextCountOrReportsAndLeavesTheFile)
{
    for (const Row& row : Rows) {
        SCOPED_TRACE(row.name);
        put(row.before);
        LaunchCounter counter(path);
        if (row.count) {
            EXPECT_EQ(counter.update(), *row.count);
            EXPECT_EQ(contents(), row.after);
        } else {
            EXPECT_EQ(failureOf(counter), row.after);
            EXPECT_EQ(contents(), row.before);
        }
        EXPECT_EQ(filesInFolder(), 1u);
    }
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
    // The working folder belongs to the whole process, so it is set back before the check and
    // before the folder is removed.
    fs::current_path(previous);
    EXPECT_EQ(text, "ファイル \"" + path + "\" は開けません。No such file or directory");
}

TEST_F(CounterFolder, ReadOnlyFileIsReadButNotRewritten)
{
    put("4\r\n");
    ::chmod(path.c_str(), 0444);
    LaunchCounter counter(path);
    // A rename needs write permission on the folder, not on the file it replaces, so this refusal
    // has to come from the file's own permissions.
    EXPECT_EQ(failureOf(counter), "ファイル \"" + path + "\" を作成できません。Permission denied");
    EXPECT_EQ(contents(), "4\r\n");
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(CounterFolder, KeepsThePermissionsOfTheOldFile)
{
    put("1\r\n");
    ::chmod(path.c_str(), 0600);
    LaunchCounter(path).update();
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Every way the save can fail after reading: the old file stays whole and no temporary remains.
TEST_F(CounterFolder, FailedSaveKeepsTheOldFile)
{
    struct Case {
        const char* name;
        FileCalls calls;
        std::string text;
    };
    // Each case starts from the real calls and replaces one, which sets errno as the system would.
    FileCalls full = FileCalls::system();
    full.write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    FileCalls shortWrite = FileCalls::system();
    shortWrite.write = [](int fd, const void* data, size_t size) -> ssize_t {
        // Static, so that the second call knows of the first. The first reports one byte written,
        // and the save has to go on with the rest, where it meets the full disk.
        static bool first = true; // one byte lands, then the disk is full
        if (std::exchange(first, false))
            return ::write(fd, data, size > 0 ? 1 : 0);
        errno = ENOSPC;
        return -1;
    };
    FileCalls noSync = FileCalls::system();
    // The bytes are written by now, yet the old file must still be in place, so the flush has to
    // come before the rename.
    noSync.sync = [](int) {
        errno = EIO;
        return -1;
    };
    FileCalls noCreate = FileCalls::system();
    noCreate.makeTemp = [](char*) {
        errno = EROFS;
        return -1;
    };
    FileCalls noRename = FileCalls::system();
    // A complete temporary file exists at this point, so the count of one file below shows that it
    // is removed.
    noRename.rename = [](const char*, const char*) {
        errno = EXDEV;
        return -1;
    };
    const std::string creation = "ファイル \"" + path + "\" を作成できません。";
    // A failed write or flush gives a fixed text without a reason; a failed creation or rename
    // names the path and adds the system's reason.
    const Case cases[] = {
        {"disk full", full, "ストリームへの書き込みエラー"},
        {"disk full mid-file", shortWrite, "ストリームへの書き込みエラー"},
        {"flush fails", noSync, "ストリームへの書き込みエラー"},
        {"nothing can be created", noCreate, creation + "Read-only file system"},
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

TEST_F(CounterFolder, FolderInPlaceOfTheFileIsReported)
{
    fs::create_directory(path);
    LaunchCounter counter(path);
    // A folder can be opened for reading and it is the read that fails, hence this text and not
    // the one for opening.
    EXPECT_EQ(failureOf(counter), "ストリームからの読み込みエラー");
}

TEST(Milestone, GreetsAtFiveTenFifteenAndEndsAtTwenty)
{
    struct Case {
        std::int32_t count;
        std::optional<std::string> message;
        bool ends;
    };
    // Counts match exactly: 25, 0 and -5 are multiples of five but give no message.
    const Case cases[] = {
        {4, std::nullopt, false},   {5, "ほしにねがいを", false},
        {10, "夜は自分を思う時", false}, {15, "願いがかないますように", false},
        {19, std::nullopt, false},  {20, "夜はあけました", true},
        {21, std::nullopt, false},  {25, std::nullopt, false},
        {-5, std::nullopt, false},  {0, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const auto milestone = Milestone::forCount(c.count);
        // Ends the test on a mismatch, so the expected message holds a value when it is
        // dereferenced below.
        ASSERT_EQ(milestone.has_value(), c.message.has_value());
        if (milestone) {
            EXPECT_EQ(milestone->message, *c.message);
            EXPECT_EQ(milestone->endsProgram, c.ends);
        }
    }
}

} // namespace
} // namespace kisera
