// An open file descriptor that closes itself: no path through the code can leak one.
#pragma once

#include <utility>

namespace kisera {

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    explicit operator bool() const { return valid(); }
    int release() { return std::exchange(fd_, -1); }
    // Closes the descriptor held (if any) and holds `fd`.
    void reset(int fd = -1);
    // Closes now and says whether the system accepted the close (the last chance to hear
    // of a failed write on some file systems).
    bool close();

private:
    int fd_ = -1;
};

} // namespace kisera
