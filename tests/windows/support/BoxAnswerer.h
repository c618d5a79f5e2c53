// Answers the system's message boxes that this process shows, as a player would, and says what each showed.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kisera::test {

// From its construction to its end, a thread of its own looks for the shown message boxes of this
// process, reads each one's caption, icon and text through the Windows API, and presses its OK
// button, once.
class BoxAnswerer {
public:
    struct Box {
        std::string caption;
        std::string icon; // "error", "warning", "information", "question", "other" or "none"
        std::string text;
    };

    BoxAnswerer();
    ~BoxAnswerer();
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;

    // The boxes answered since the last call, oldest first.
    std::vector<Box> take();

private:
    void watch();

    std::atomic<bool> stopping_{false};
    std::mutex lock_;
    std::vector<Box> answered_;
    std::thread thread_;
};

} // namespace kisera::test
