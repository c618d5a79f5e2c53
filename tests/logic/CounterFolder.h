// "sav.dat" in a folder of the test's own, for the launch counter's tests on every system.
#pragma once

#include "FailureOf.h"
#include "LaunchCounter.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

namespace kisera::test {

class CounterFolder : public ::testing::Test {
protected:
    CounterFolder() : folder(temp.path()), path(pathText(folder / "sav.dat")) {}

    // A path as the program takes it: UTF-8.
    static std::string pathText(const std::filesystem::path& path)
    {
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    }

    void put(const std::string& bytes) const { temp.write("sav.dat", bytes); }
    std::string contents() const { return temp.read("sav.dat"); }
    // Only sav.dat itself: no temporary file may be left behind.
    std::size_t filesInFolder() const
    {
        namespace fs = std::filesystem;
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    std::string failureOf(LaunchCounter& counter) const
    {
        return test::failureOf([&] { counter.update(); });
    }

    TempFolder temp;
    std::filesystem::path folder;
    std::string path;
};

} // namespace kisera::test
