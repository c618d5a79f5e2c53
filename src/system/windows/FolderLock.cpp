// Taking turns on a folder's files: a named mutex of the session, named after the folder.
#include "FolderLock.h"

#include "FileText.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace kisera {

namespace {

// The mutex's name: the folder's full path, in one case, without the backslashes a kernel
// object's name may not hold; a hash of it where it would be too long for a name.
std::wstring mutexName(const std::string& filePath)
{
    const std::string full = FileText::fullPath(filePath);
    std::wstring folder = std::filesystem::path(std::u8string(full.begin(), full.end())).parent_path().wstring();
    ::CharLowerBuffW(folder.data(), static_cast<DWORD>(folder.size()));
    std::replace(folder.begin(), folder.end(), L'\\', L'/');
    if (folder.size() > 200)
        folder = std::to_wstring(std::hash<std::wstring>{}(folder));
    return L"Local\\kisera-count-" + folder;
}

} // namespace

// A mutex that a killed holder leaves abandoned, which the next start takes over as its own.
struct FolderLock::Hold {
    explicit Hold(HANDLE owned) : mutex(owned) {}
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    HANDLE mutex;
    ~Hold()
    {
        ::ReleaseMutex(mutex);
        ::CloseHandle(mutex);
    }
};

FolderLock::~FolderLock() = default;

FolderLock::FolderLock(const std::string& filePath, int waitSteps)
{
    const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, mutexName(filePath).c_str());
    if (mutex == nullptr)
        return;
    const DWORD waited = ::WaitForSingleObject(mutex, static_cast<DWORD>(waitSteps) * 10);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
        hold_ = std::make_unique<Hold>(mutex);
    else
        ::CloseHandle(mutex);
}

} // namespace kisera
