// An advisory lock on the folder that holds a file: flock.
#include "FolderLock.h"

#include "FileDescriptor.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <time.h>

namespace kisera {

namespace {

// The folder of the file `path` leads to: a save through a link replaces the file beside its
// target, so two play folders linking one count file take turns too.
std::string folderOf(const std::string& path)
{
    char resolved[PATH_MAX];
    const std::filesystem::path file(::realpath(path.c_str(), resolved) != nullptr ? resolved : path);
    return file.has_parent_path() ? file.parent_path().string() : ".";
}

} // namespace

struct FolderLock::Hold {
    FileDescriptor folder;
};

FolderLock::~FolderLock() = default;

FolderLock::FolderLock(const std::string& filePath, int waitSteps)
{
    FileDescriptor folder(::open(folderOf(filePath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        return;
    for (int step = 0;; ++step) {
        if (::flock(folder.get(), LOCK_EX | LOCK_NB) == 0) {
            hold_ = std::make_unique<Hold>(Hold{std::move(folder)});
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || step >= waitSteps)
            return;
        const timespec pause{0, 10'000'000};
        ::nanosleep(&pause, nullptr);
    }
}

} // namespace kisera
