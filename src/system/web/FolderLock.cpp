// Taking turns on the site's storage: a Web Lock of the origin's, named for the file's folder, so
// that every tab of the site (and every window of the browser) that starts takes its own turn.
#include "FolderLock.h"

#include "Storage.h"

#include <filesystem>

namespace kisera {

struct FolderLock::Hold {
    int lock;
};

FolderLock::FolderLock(const std::string& filePath, int waitSteps)
{
    const std::string folder = std::filesystem::path(filePath).parent_path().generic_string();
    const int lock = kisera_storage_lock(("kisera:" + folder).c_str(), waitSteps * 10);
    if (lock != 0)
        hold_ = std::make_unique<Hold>(Hold{lock});
}

FolderLock::~FolderLock()
{
    if (hold_)
        kisera_storage_unlock(hold_->lock);
}

} // namespace kisera
