// The launch counter on the web side of the seam: what the browser's storage answers reaches the
// player as the counter's texts, and the count is never lost.
#include "LaunchCounter.h"

#include "CounterFolder.h"
#include "FileText.h"
#include "SystemReason.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace kisera {
namespace {

using test::CounterFolder;

// The storage's answer to a save, for the case at hand (Storage.h's codes).
int answer = 0;
int answering(const char*, const char*, std::size_t) { return answer; }

TEST_F(CounterFolder, EachAnswerOfTheStorageToASaveReachesThePlayerAndTheCountStays)
{
    const std::string full = FileText::fullPath(path);
    const struct {
        int answer;
        std::string text;
    } cases[] = {
        {1, text::cannotCreate(full, SystemReason::of(ENOENT))}, // its folder is gone
        {2, text::cannotCreate(full, text::web::StorageRefused)}, // a private window
        {3, text::cannotCreate(full, text::web::StorageFull)},    // the quota, before the write
        {4, text::cannotCreate(full, text::web::IsFolder)},
        {6, text::cannotCreate(full, text::web::StorageBroken)},
        {7, std::string(text::WriteError)}, // opened, but the bytes never committed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        put("41\r\nmore\r\n");
        answer = c.answer;
        LaunchCounter counter(path, FileCalls{&answering});
        EXPECT_EQ(failureOf(counter), c.text);
        EXPECT_EQ(contents(), "41\r\nmore\r\n");
    }
}

TEST_F(CounterFolder, WhatTheStorageHoldsIsReadAsTheDesktopsRead)
{
    // Missing, a folder in its place, and the count read and written whole through the storage.
    LaunchCounter counter(path);
    EXPECT_EQ(failureOf(counter), text::cannotOpen(FileText::fullPath(path), text::web::NoSuchFile));
    temp.write("sav.dat/inside", "");
    EXPECT_EQ(failureOf(counter), text::cannotOpen(FileText::fullPath(path), text::web::IsFolder));
}

TEST_F(CounterFolder, ACountInShiftJisIsQuotedReadably)
{
    put("\x96\xe9\r\n"); // 夜 in code page 932
    LaunchCounter counter(path);
    EXPECT_EQ(failureOf(counter), text::notAnInteger("夜"));
}

} // namespace
} // namespace kisera
