// Taking turns on a folder's files: an advisory lock on the folder that holds a file.
#pragma once

#include <memory>
#include <string>

namespace kisera {

// Held from construction to destruction. The lock is on the folder, not on the file, because a
// save replaces the file: a lock on the old file would not keep out a process that opened the
// new one. Every start of the program takes it around the read and the save of "sav.dat", so
// starts at the same moment each get a count of their own.
//
// Taking it never fails the caller: where the folder cannot be opened, the file system refuses
// locks (NFS without a lock service, some FUSE file systems), or another holder keeps it for more
// than `waitSteps` × 10 ms (a process stopped in the middle of a save), it goes on unlocked.
class FolderLock {
public:
    explicit FolderLock(const std::string& filePath, int waitSteps = 500);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return hold_ != nullptr; }

private:
    struct Hold; // what the system holds the lock by: each system's side defines it
    std::unique_ptr<Hold> hold_;
};

} // namespace kisera
